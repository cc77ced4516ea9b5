#pragma once
// The engine's types by name, for a header that only points at them. Include
// this instead of writing the declarations out again; include the type's own
// header where its insides are used.

namespace kv {

// core
class Value;

// time
class GameClock;
class Scheduler;

// input
struct InputEvent;
class InputObserver;
class InputState;
class KeyMap;

// scene
class Component;
class ContentLibrary;
struct EnumInfo;
struct FieldCodec;
struct FieldInfo;
class GameObject;
class SceneLoadOperation;
class SceneLoader;
class SceneManager;
class Transform;
struct TypeInfo;
class World;

// physics
class BoxCollider;
class PhysicsWorld;
class RailTrack;
class RailWheel;
struct RaycastHit;
class Rigidbody;

// path
class PathMover;

// tween
class TweenSystem;

// render
class Camera;
class FontAtlas;
struct FrameImage;
class Light;
class MeshRenderer;
struct RenderFrame;
class RenderSettings;
struct RenderStats;
class Renderer;

// audio
class AudioSource;
class AudioSystem;

// ui
class Image;
class RectTransform;
class ScrollView;
class Slider;
class Text;
struct UiDrawCommand;
struct UiDrawList;
class UiSystem;

// prefs
class PreferenceStore;

// services
class SimulatedMediation;

// app
struct CommandLine;
class Engine;
struct EngineOptions;
class HelpOverlay;
struct PlatformEvents;
class RecordingSession;
class ReplayPlayer;

}  // namespace kv
