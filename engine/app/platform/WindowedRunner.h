#pragma once
// The windowed front end: an SDL window with a GL context, real input, the
// renderer and the interface on top, around the engine's frame. Headless runs
// never come here and never touch SDL or GL.

#include <filesystem>
#include <functional>
#include <string>

namespace kv {

class Engine;
class GameClock;
class InputState;
class World;
struct CommandLine;
struct PlatformEvents;
struct UiDrawList;

/// What the window loop drives: the engine (see RunWindowed), or a benchmark's own scene.
class WindowedHost {
public:
    virtual ~WindowedHost() = default;
    virtual void RunFrame(double realSeconds) = 0;
    virtual bool QuitRequested() const = 0;
    virtual World& world() = 0;
    /// The clock whose fixed steps the overlay shows; nullptr = none.
    virtual const GameClock* clock() const = 0;
    /// Where the window's events go. The host makes it current for Input and
    /// starts its next frame (InputState::BeginFrame) at the end of RunFrame, as
    /// the engine does, so what arrives between two frames belongs to the next.
    virtual InputState& input() = 0;
};

class WindowedRunner {
public:
    /// Fills the interface draw list for a window of this size (pixels, origin bottom left).
    using UiHook = std::function<void(UiDrawList& list, int width, int height)>;
    /// The scene the overlay names; without one, Scenes::ActiveName().
    using SceneNameHook = std::function<std::string()>;
    /// Told this frame's platform events before the engine runs the frame.
    using EventsHook = std::function<void(const PlatformEvents& events)>;

    static void SetUiHook(UiHook hook);
    static void SetSceneNameHook(SceneNameHook hook);
    static void SetEventsHook(EventsHook hook);
    /// Where content/config.json is read from (default: the content library's directory).
    static void SetContentDirectory(std::filesystem::path dir);
    /// Whether the F3 overlay shows from the first frame (default hidden).
    static void SetOverlayVisible(bool visible);

    /// Opens the window and runs until quit, --frames, --seconds, --bench-frames or
    /// the host asks to stop. Exit codes: 0 fine, 2 bad content (key bindings),
    /// 3 no display, no usable GL or no font.
    static int Run(WindowedHost& host, const CommandLine& commandLine);
};

class RecordingSession;
class ReplayPlayer;

/// The lead's entry point: runs the engine in a window; with a session, every
/// frame and input goes into its recording.
int RunWindowed(Engine& engine, const CommandLine& commandLine,
                RecordingSession* recording = nullptr);
/// Shows a recording in a window at its recorded frame lengths; the player's own
/// input is not fed to the game. Ends when the recording does.
int RunWindowedReplay(Engine& engine, const CommandLine& commandLine, ReplayPlayer& replay);

}  // namespace kv
