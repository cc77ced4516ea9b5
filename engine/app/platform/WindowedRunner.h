#pragma once
// The windowed front end: a window with a GL context, real input, the
// renderer and the interface on top, around the engine's frame. Headless runs
// never come here and never touch a window or GL.
//
// This header is the same on every platform. The hooks are kept here; Run is
// defined by the platform the build compiles (platform/sdl/ on the desktop),
// which opens the window, makes the renderer and calls the frame driver.

#include <filesystem>

#include "engine/app/FrameDriver.h"
#include "engine/core/Forward.h"

namespace kv {

class WindowedRunner {
public:
    using UiHook = FrameDriver::UiHook;
    using SceneNameHook = FrameDriver::SceneNameHook;
    using EventsHook = FrameDriver::EventsHook;

    static void SetUiHook(UiHook hook);
    static void SetSceneNameHook(SceneNameHook hook);
    static void SetEventsHook(EventsHook hook);
    /// Where content/config.json is read from (default: the content library's directory).
    static void SetContentDirectory(std::filesystem::path dir);
    /// Whether the F3 overlay shows from the first frame (default hidden).
    static void SetOverlayVisible(bool visible);

    /// The hooks as set now, for the platform's Run to hand to its frame driver.
    static const FrameDriver::Hooks& hooks();
    /// The directory content/config.json is read from.
    static std::filesystem::path contentDirectory();

    /// Opens the window and runs until quit, --frames, --seconds, --bench-frames or
    /// the host asks to stop. Exit codes: 0 fine, 2 bad content (key bindings),
    /// 3 no display, no usable GL or no font.
    static int Run(WindowedHost& host, const CommandLine& commandLine);
};

/// The lead's entry point: runs the engine in a window; with a session, every
/// frame and input goes into its recording.
int RunWindowed(Engine& engine, const CommandLine& commandLine,
                RecordingSession* recording = nullptr);
/// Shows a recording in a window at its recorded frame lengths; the player's own
/// input is not fed to the game. Ends when the recording does.
int RunWindowedReplay(Engine& engine, const CommandLine& commandLine, ReplayPlayer& replay);

}  // namespace kv
