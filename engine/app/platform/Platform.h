#pragma once
// The seam between the engine's frame and the machine it runs on.
//
// A platform is a window (or a browser canvas) with a GL context, the devices
// that feed it and a clock. It turns what its system reports into the
// engine's own terms and hands them to a PlatformInput; the frame driver
// (engine/app/FrameDriver.h) does everything else, the same on every
// platform. The desktop's SDL platform lives in platform/sdl/; another one
// goes in a folder beside it and touches neither the driver nor the game.
//
// What a platform never does: run the game's frame, draw, read the key map or
// decide when the run ends. It never blocks either: a pump returns what has
// arrived, so a host that owns the loop (a browser) can call it every frame.

#include <string_view>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"

namespace kv {

/// The drawable surface the renderer fills.
struct SurfaceSize {
    int width = 1;  // device pixels
    int height = 1;
    float pixelRatio = 1;  // device pixels per window point: 1 on a desk, 2 to 3 on a phone
};

/// What happened to the window, in the order the platform saw it.
enum class WindowEvent {
    Quit,
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    Resized,
    FullscreenChanged
};

/// Where a platform's pump delivers, already in the engine's terms: positions
/// in drawable pixels with the origin at the bottom left, keys as engine keys,
/// controller buttons as action names. The frame driver makes one for each
/// pump; its calls go straight into the input state, in order, so a press and
/// release within one frame reach the game as they do from any device.
class PlatformInput {
public:
    PlatformInput(InputState& input, HelpOverlay& help, PlatformEvents& events)
        : input_(input), help_(help), events_(events) {}

    /// Sets this frame's flag; losing focus also lets go of everything held.
    void OnWindow(WindowEvent event);
    /// A key of the keyboard. The F1 help sees it first and may keep it from the game.
    void OnKey(Key key, bool down);
    void OnMouseButton(bool down, Vec2 position);  // the left button; the others are not used
    void OnMouseMove(Vec2 position);
    /// Wheel notches, acting where the pointer is (move it there first).
    void OnWheel(Vec2 notches);
    /// A finger of a touch screen: ids from 1, lowest free first (0 is the mouse's).
    void OnTouch(int fingerId, TouchPhase phase, Vec2 position);
    /// A controller's button held or released, by action name ("horn").
    void OnAction(std::string_view action, bool down);
    /// A controller axis ("throttle", "brake": 0..1).
    void OnAxis(std::string_view axis, float value);

private:
    InputState& input_;
    HelpOverlay& help_;
    PlatformEvents& events_;
};

class Platform {
public:
    virtual ~Platform() = default;

    /// The drawable's size now. It changes only between pumps that report Resized
    /// or FullscreenChanged.
    virtual SurfaceSize surface() const = 0;
    /// Delivers everything that arrived since the last pump, then returns; never waits.
    virtual void PumpEvents(PlatformInput& into) = 0;
    /// Shows the frame just drawn. The desktop swaps buffers (waiting for the
    /// display where vsync is on); a browser shows the canvas by itself when the
    /// frame's callback returns, so its Present may do nothing.
    virtual void Present() = 0;
    /// Seconds on a clock that never goes back; only differences are read.
    virtual double Now() const = 0;
    /// Milliseconds since the process began, for the start-up figure; -1 when unknown.
    virtual double MillisecondsSinceProcessStart() const { return -1; }
    /// The game asks for the screen to stay on (a run under way) or to sleep as
    /// usual. Called every frame; a platform acts on changes only.
    virtual void KeepScreenAwake(bool awake) = 0;
    /// True where a frame shows nothing unless the GPU is waited for (an
    /// offscreen driver); the driver then finishes each frame's drawing.
    virtual bool WaitForGpuEachFrame() const { return false; }

    /// A test's scripted click or key, put in the platform's own queue so the
    /// next pump delivers it as it would a player's. Window points from the top
    /// left, as devices report them.
    virtual void QueueMouseButton(bool down, int x, int y) = 0;
    virtual void QueueKey(Key key, bool down) = 0;
};

}  // namespace kv
