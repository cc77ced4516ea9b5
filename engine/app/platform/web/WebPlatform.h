#pragma once
// The browser as a platform: a canvas with a WebGL 2 context, the page's
// touch, mouse and keyboard events, and its visibility. The browser calls
// back into us as events arrive; they wait in a queue until the frame
// driver's next pump, so the game sees them at the frame's start in the order
// they came, as on the desktop. Nothing here ever waits.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/platform/Platform.h"

namespace kv {

class WebPlatform final : public Platform {
public:
    /// Makes the WebGL 2 context on the page's canvas and listens to the page.
    /// Null with a message when the browser has no WebGL 2.
    static std::unique_ptr<WebPlatform> Open(std::string* error);
    ~WebPlatform() override;

    SurfaceSize surface() const override { return size_; }
    void PumpEvents(PlatformInput& into) override;
    void Present() override {}  // the browser shows the canvas when the frame returns
    double Now() const override;
    double MillisecondsSinceProcessStart() const override;  // since the page began loading
    void KeepScreenAwake(bool awake) override;
    void QueueMouseButton(bool down, int x, int y) override;
    void QueueKey(Key key, bool down) override;

    /// What the page's listeners hand over; public for the listener functions only.
    struct Event {
        enum class Kind { Window, Key, MouseButton, MouseMove, Wheel, Touch } kind;
        WindowEvent window = WindowEvent::Resized;
        Key key = Key::Unknown;
        bool down = false;
        Vec2 position{0, 0};  // drawable pixels, origin bottom left
        Vec2 notches{0, 0};
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
    };
    void Push(const Event& e) { queue_.push_back(e); }
    /// Canvas CSS pixels from its top left to drawable pixels from the bottom left.
    Vec2 ToDrawable(double cssX, double cssY) const;
    /// Sizes the canvas to its CSS box at the device pixel ratio; true if that changed it.
    bool FitCanvas();
    /// Browser touch identifiers to the game's small finger ids (lowest free from 1).
    int BeginFinger(long identifier);
    int FindFinger(long identifier) const;
    void EndFinger(long identifier);
    bool hidden = false;  // the page is not shown (another tab or app, a locked phone)

private:
    WebPlatform() = default;

    SurfaceSize size_;
    double cssWidth_ = 1, cssHeight_ = 1;
    std::vector<Event> queue_;
    std::map<long, int> fingers_;
    bool awake_ = false;
};

}  // namespace kv
