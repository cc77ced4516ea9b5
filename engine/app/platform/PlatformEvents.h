#pragma once
// What the window told the game this frame, as flags: the game pauses and
// mutes on focus loss or minimise, and quits cleanly on the close button.
// The window runner fills them before each engine frame; headless runs leave
// them all false.

namespace kv {

struct PlatformEvents {
    bool quit = false;  // close button, or the system asked us to end
    bool focusLost = false;
    bool focusGained = false;
    bool minimized = false;
    bool restored = false;  // back from minimised
    bool resized = false;   // the drawable size changed (Screen has the new one)
    bool fullscreenChanged = false;

    /// The events of the frame being run.
    static const PlatformEvents& ThisFrame();
    /// The runner's call: replaces this frame's events.
    static void SetThisFrame(const PlatformEvents& events);
};

}  // namespace kv
