/*
 * Turns browser callbacks into queued engine events and keeps the canvas's pixel size in step with
 * the page. Opening sizes the canvas, creates the GL context and then registers the listeners,
 * handing each a raw pointer to the platform object. The listeners convert positions with the
 * sizes the last fit stored, then push events that the next pump delivers to the engine's input.
 * Scripted clicks and keys join the same queue. The page's gesture and profile calls skip the
 * queue and happen inside the callback.
 */
#include "engine/app/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/platform/web/DomKeys.h"
#include "engine/app/platform/web/WebPage.h"
#include "engine/core/Log.h"

namespace kv {
namespace {

constexpr const char* kCanvas = "#canvas";

// The user pointer is the one Open registered, a WebPlatform* turned into void*, so the cast back
// must name exactly that type.
WebPlatform& Of(void* user) {
    return *static_cast<WebPlatform*>(user);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebPlatform& p = Of(user);
    WebPage::NoteGesture();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that merely rest on the screen during another finger's
        // event; only the changed ones belong to this event.
        if (!t.isChanged) continue;
        WebPlatform::Event ev{WebPlatform::Event::Kind::Touch};
        ev.position = p.ToDrawable(double(t.targetX), double(t.targetY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                ev.phase = TouchPhase::Began;
                ev.finger = p.BeginFinger(t.identifier);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                ev.phase = TouchPhase::Moved;
                ev.finger = p.FindFinger(t.identifier);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
            case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                ev.phase =
                    type == EMSCRIPTEN_EVENT_TOUCHEND ? TouchPhase::Ended : TouchPhase::Cancelled;
                // The id is looked up before EndFinger erases it; the other way round, the lookup
                // would give 0 and the lift would be dropped below.
                ev.finger = p.FindFinger(t.identifier);
                p.EndFinger(t.identifier);
                break;
            default:
                continue;
        }
        // Finger 0 means FindFinger knew no such touch, for example a move whose start was never
        // seen here, so nothing is queued for it.
        if (ev.finger > 0) p.Push(ev);
    }
    // Taken: the page neither scrolls nor zooms, and no pretend mouse follows.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebPlatform& p = Of(user);
    // The event starts as a move and becomes a button event only for a press or release; either
    // way it carries the pointer's position.
    WebPlatform::Event ev{WebPlatform::Event::Kind::MouseMove};
    ev.position = p.ToDrawable(double(e->targetX), double(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (e->button != 0) return EM_FALSE;  // the left button only, as on the desktop
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) WebPage::NoteGesture();
        ev.kind = WebPlatform::Event::Kind::MouseButton;
        ev.down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    }
    p.Push(ev);
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    WebPlatform& p = Of(user);
    // The wheel acts where the pointer is: move it there first.
    WebPlatform::Event move{WebPlatform::Event::Kind::MouseMove};
    move.position = p.ToDrawable(double(e->mouse.targetX), double(e->mouse.targetY));
    p.Push(move);
    // Pixels (about 100 a notch), lines (3 a notch) or pages; up is positive in the game.
    const double perNotch = e->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                            : e->deltaMode == DOM_DELTA_LINE ? 3.0
                                                             : 1.0;
    WebPlatform::Event wheel{WebPlatform::Event::Kind::Wheel};
    // Browser deltas grow downwards and to the right, hence the minus signs: a deltaY of -100 in
    // pixel mode is +1 notch, and 3 in line mode is -1.
    wheel.notches = Vec2(float(-e->deltaX / perNotch), float(-e->deltaY / perNotch));
    p.Push(wheel);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // A held key sends keydown again and again; the repeats are consumed here, so the queue gets a
    // single press.
    if (e->repeat) return EM_TRUE;
    const Key key = KeyFromDomCode(e->code);
    if (key == Key::Unknown) return EM_FALSE;
    WebPage::NoteGesture();
    WebPlatform::Event ev{WebPlatform::Event::Kind::Key};
    ev.key = key;
    ev.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    Of(user).Push(ev);
    // The browser keeps its own reload, full-screen and tools keys.
    return key == Key::F5 || key == Key::F11 || key == Key::F12 ? EM_FALSE : EM_TRUE;
}

void PushWindow(WebPlatform& p, WindowEvent what) {
    WebPlatform::Event ev{WebPlatform::Event::Kind::Window};
    ev.window = what;
    p.Push(ev);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    WebPlatform& p = Of(user);
    const bool hidden = e->hidden != 0;
    // Focus and minimize events are queued only on a real change, so a repeated notification
    // cannot send a second pair.
    if (hidden == p.hidden) return EM_FALSE;
    p.hidden = hidden;
    if (hidden) {
        // Switching apps or locking the phone may be the last the page sees:
        // everything written so far goes to storage now.
        WebPage::FlushProfile();
        PushWindow(p, WindowEvent::FocusLost);
        PushWindow(p, WindowEvent::Minimized);
    } else {
        PushWindow(p, WindowEvent::FocusGained);
        PushWindow(p, WindowEvent::Restored);
    }
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    WebPlatform& p = Of(user);
    // A resize that leaves the drawable size and pixel ratio as they were sends the game nothing.
    if (p.FitCanvas()) PushWindow(p, WindowEvent::Resized);
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::Open(std::string* error) {
    std::unique_ptr<WebPlatform> p(new WebPlatform());
    // Sized before the context is made, so the first drawing buffer already has the right
    // dimensions.
    p->FitCanvas();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // the renderer multisamples its 3D view itself
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    // Emscripten reports a failed creation as a handle of zero or less, and that number goes into
    // the message. The error pointer is written without a check, so callers must pass a valid one.
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        *error = "this browser offers no WebGL 2 (error " + std::to_string(int(context)) + ")";
        return nullptr;
    }
    // The listeners keep this raw address. Moving the unique_ptr to the caller leaves the object
    // where it is, so the address holds until the destructor removes them.
    void* self = p.get();
    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, self, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, self, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, self, EM_TRUE, OnWheel);
    // Keys are heard on the window because a canvas receives them only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnResize);
    return p;
}

WebPlatform::~WebPlatform() {
    // This removes every listener registered through Emscripten's HTML5 API, not just those of
    // this object.
    emscripten_html5_remove_all_event_listeners();
}

void WebPlatform::PumpEvents(PlatformInput& into) {
    // A listener may run while we deliver (never today: one thread), so the
    // queue is taken whole first.
    std::vector<Event> events;
    // The swap leaves queue_ empty, so an event pushed during delivery waits for the next pump and
    // cannot invalidate the loop's iterators.
    events.swap(queue_);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Window:
                into.OnWindow(e.window);
                break;
            case Event::Kind::Key:
                into.OnKey(e.key, e.down);
                break;
            case Event::Kind::MouseButton:
                into.OnMouseButton(e.down, e.position);
                break;
            case Event::Kind::MouseMove:
                into.OnMouseMove(e.position);
                break;
            case Event::Kind::Wheel:
                into.OnWheel(e.notches);
                break;
            case Event::Kind::Touch:
                into.OnTouch(e.finger, e.phase, e.position);
                break;
        }
    }
}

double WebPlatform::Now() const {
    return emscripten_get_now() / 1000.0;
}

double WebPlatform::MillisecondsSinceProcessStart() const {
    return emscripten_get_now();  // performance.now(): from the page's navigation
}

void WebPlatform::KeepScreenAwake(bool awake) {
    // Only changes reach the page; as awake_ starts false, an initial request for false does
    // nothing.
    if (awake == awake_) return;
    awake_ = awake;
    WebPage::KeepScreenAwake(awake);
}

void WebPlatform::QueueMouseButton(bool down, int x, int y) {
    // Scripted clicks come in drawable pixels from the top left.
    Event e{Event::Kind::MouseButton};
    e.down = down;
    // Only y is flipped, with no CSS scaling: on a surface 720 high, y = 700 becomes 20.
    e.position = Vec2(float(x), float(size_.height - y));
    Push(e);
}

void WebPlatform::QueueKey(Key key, bool down) {
    Event e{Event::Kind::Key};
    e.key = key;
    e.down = down;
    Push(e);
}

// Scales by drawable over CSS size, then flips y. With a 400x300 CSS box drawn at 800x600, the
// point (100, 50) becomes (200, 500).
Vec2 WebPlatform::ToDrawable(double cssX, double cssY) const {
    const double sx = double(size_.width) / std::max(cssWidth_, 1.0);
    const double sy = double(size_.height) / std::max(cssHeight_, 1.0);
    return Vec2(float(cssX * sx), float(double(size_.height) - cssY * sy));
}

bool WebPlatform::FitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
    SurfaceSize size;
    // A 360.5 wide box at ratio 2 gives 721 pixels. The floor of 1 keeps a collapsed canvas from
    // getting a zero size.
    size.width = std::max(1, int(std::lround(w * ratio)));
    size.height = std::max(1, int(std::lround(h * ratio)));
    size.pixelRatio = float(ratio);
    // Stored before the early return, because the CSS box can change by a fraction that rounds to
    // the same pixel size, and ToDrawable divides by these.
    cssWidth_ = std::max(w, 1.0);
    cssHeight_ = std::max(h, 1.0);
    if (size.width == size_.width && size.height == size_.height &&
        size.pixelRatio == size_.pixelRatio)
        return false;
    size_ = size;
    // Setting a canvas's size clears it, even to the same value, which is why the unchanged case
    // has already returned.
    emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
    return true;
}

// Tries ids from 1 and rescans the map after each clash, since the map is ordered by browser
// identifier and not by id. With 1 and 3 in use, 1 clashes, 2 does not, and 2 is given.
int WebPlatform::BeginFinger(long identifier) {
    int id = 1;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [k, v] : fingers_)
            if (v == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_[identifier] = id;
    return id;
}

int WebPlatform::FindFinger(long identifier) const {
    const auto it = fingers_.find(identifier);
    // 0 can stand for "not found" because ids start at 1.
    return it == fingers_.end() ? 0 : it->second;
}

void WebPlatform::EndFinger(long identifier) {
    // Erasing the entry frees its small id for the next touch; an unknown identifier is ignored.
    fingers_.erase(identifier);
}

}  // namespace kv
