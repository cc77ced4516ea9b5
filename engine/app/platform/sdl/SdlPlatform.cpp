// The desktop platform.
//
// What it is for: one place that knows SDL. It opens the window and its GL
// context, turns each SDL event into the engine's terms (drawable pixels with
// the origin at the bottom left, engine keys from scancodes, controller
// buttons as action names) and swaps buffers. Alt+Enter and F11 toggle full
// screen here and never reach the game.
// The one decision: SDL would quietly fall back to its offscreen driver when
// there is no display, and the player would get a game running with no
// window, so offscreen is used only when asked for by SDL_VIDEODRIVER.
// What it never does: run the frame, draw, or read the key map.

#include "engine/app/platform/sdl/SdlPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/CommandLine.h"
#include "engine/app/platform/sdl/SdlKeys.h"
#include "engine/core/Log.h"

namespace kv {
namespace {

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A null result makes PumpEvents drop the button. Each name here is also in the release list of
// OnControllerRemoved; a name added to one and not the other would stay held when its pad is
// unplugged.
const char* ActionOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "horn";
        case SDL_CONTROLLER_BUTTON_B:
            return "back";
        case SDL_CONTROLLER_BUTTON_X:
            return "reverse";
        case SDL_CONTROLLER_BUTTON_Y:
            return "camera_view";
        case SDL_CONTROLLER_BUTTON_START:
            return "pause";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "junction_left";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "junction_right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "throttle_up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "throttle_down";
        default:
            return nullptr;
    }
}

}  // namespace

// Checks for a display, starts SDL, then tries up to two GL contexts. Every failure is logged and
// returns null.
std::unique_ptr<SdlPlatform> SdlPlatform::Open(const CommandLine& cl) {
    const bool driverRequested = EnvSet("SDL_VIDEODRIVER");
    const char* kNoDisplay =
        "; use --headless, or run under a display or with SDL_VIDEODRIVER=offscreen";
    // Tested before SDL_Init, so there is nothing to shut down on this return.
    if (!driverRequested && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        Log::Error(
            std::string("no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set)") +
            kNoDisplay);
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no display for the window (") + SDL_GetError() + ")" + kNoDisplay);
        return nullptr;
    }
    // A display variable can be set while the display itself can't be reached. SDL_Init may then
    // succeed on a driver that shows nothing, so the driver it settled on is checked as well.
    if (const char* chosen = SDL_GetCurrentVideoDriver();
        !driverRequested && chosen &&
        (std::string(chosen) == "offscreen" || std::string(chosen) == "dummy")) {
        Log::Error(std::string("no display for the window (only the ") + chosen + " driver works)" +
                   kNoDisplay);
        SDL_Quit();
        return nullptr;
    }

    // GL 3.3 core first; GLES 3.0 where that is all there is (phones, some EGL
    // setups). KOVALANE_GL=es tries GLES first: the phone's path, checked on the desktop.
    struct Attempt {
        int profile, major, minor;
    };
    const char* prefer = std::getenv("KOVALANE_GL");
    const bool esFirst = prefer && std::string(prefer) == "es";
    const Attempt core{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, es{SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    // Both kinds are always in the list; the variable changes only which one goes first.
    const Attempt attempts[] = {esFirst ? es : core, esFirst ? core : es};
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cl.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    std::string error;
    for (const Attempt& a : attempts) {
        // GL attributes are read when the window and context are made, so they must be set before
        // both. The reset stops values from a failed attempt carrying over into the next.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // A requested size under 64 is raised, so a width of 10 opens as 64.
        SDL_Window* w = SDL_CreateWindow("Kovalane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         std::max(cl.width, 64), std::max(cl.height, 64), flags);
        if (!w) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext c = SDL_GL_CreateContext(w);
        if (!c) {
            error = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
            // The next attempt needs a window made with its own attributes, so this one can't be
            // reused.
            SDL_DestroyWindow(w);
            continue;
        }
        // Stored only once both the window and the context exist. A null window_ after the loop
        // therefore means that no attempt worked, and error holds the message of the last one.
        p->window_ = w;
        p->context_ = c;
        break;
    }
    if (!p->window_) {
        Log::Error(error);
        SDL_Quit();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    p->offscreen_ = driver && std::string(driver) == "offscreen";
    p->fullscreen_ = cl.fullscreen;
    // Starts from SDL's actual state, so the first KeepScreenAwake call acts only if it asks for
    // something different.
    p->screenKeptAwake_ = !SDL_IsScreenSaverEnabled();
    // A benchmark run turns vsync off whatever the option says, so that the display's rate does
    // not cap its frames. Otherwise adaptive vsync (-1) is tried first and plain vsync (1) where
    // that is refused. The calls need a current context, which SDL_GL_CreateContext has left in
    // place. Having no vsync is only logged, not an error.
    if (!cl.vsync || cl.benchFrames) {
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Debug(std::string("vsync not available: ") + SDL_GetError());
    }
    // surface() needs a real size before the first pump, which would re-read it only after a
    // change.
    p->ReadDrawableSize();
    return p;
}

// Order matters: controllers, context and window go while SDL is still running, and the context
// before its window. The null checks cover an object dropped by Open before it had a window.
SdlPlatform::~SdlPlatform() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// The steady clock's starting point is unspecified, so a single value means nothing; subtract two
// of them.
double SdlPlatform::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Gives "?" when SDL has no video driver running.
std::string SdlPlatform::driverName() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "?";
}

// Width and height are kept at 1 or more, so code dividing by them stays defined even if SDL
// reports 0. The ratio compares widths only: 2560 pixels over a window 1280 points wide gives 2.
void SdlPlatform::ReadDrawableSize() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    drawable_.width = std::max(dw, 1);
    drawable_.height = std::max(dh, 1);
    drawable_.pixelRatio = ww > 0 ? float(drawable_.width) / float(ww) : 1.f;
}

// Milliseconds since the process started, from the kernel's own record.
double SdlPlatform::MillisecondsSinceProcessStart() const {
    // Both files count from boot: stat holds the process's start in clock ticks, uptime the
    // seconds until now. If either can't be read, the text is empty or up stays 0, and the result
    // is -1.
    std::ifstream stat("/proc/self/stat"), uptime("/proc/uptime");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    double up = 0;
    uptime >> up;
    // The second field is the program's name in brackets, which may itself contain spaces or
    // brackets, so fields are counted from the last closing one.
    const auto close = text.rfind(')');
    if (close == std::string::npos || up <= 0) return -1;
    // Skips the bracket and the space after it, so the first word read is field 3, where the loop
    // starts counting.
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
        // Field 22 is the start time. With an uptime of 500.25 s and 49900 ticks at 100 a second,
        // the process began at 499 s, which gives 1250 ms.
        if (i == 22) return (up - std::stod(field) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
    }
    return -1;
}

// Drains SDL's queue and passes each event on in the order it came. Positions in one pump are all
// scaled by the drawable size held when it began, since drawable_ is re-read only after the loop.
void SdlPlatform::PumpEvents(PlatformInput& into) {
    // Window points to drawable pixels, origin at the bottom left.
    const Vec2 size(float(drawable_.width), float(drawable_.height));
    // In a window of 800 by 600 points with a drawable of 1600 by 1200, the point (100, 50)
    // becomes x = 100 * 1600 / 800 = 200 and y = (600 - 50) * 1200 / 600 = 1100.
    auto toDrawable = [&](int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        ww = std::max(ww, 1);
        wh = std::max(wh, 1);
        return Vec2(float(x) * size.x / float(ww), float(wh - y) * size.y / float(wh));
    };
    bool sizeChanged = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                into.OnWindow(WindowEvent::Quit);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        into.OnWindow(WindowEvent::FocusLost);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        into.OnWindow(WindowEvent::FocusGained);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        into.OnWindow(WindowEvent::Minimized);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        into.OnWindow(WindowEvent::Restored);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        into.OnWindow(WindowEvent::Resized);
                        sizeChanged = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The system's auto-repeat is dropped, so a key held down arrives as one press
                // and, later, one release.
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Scancode code = e.key.keysym.scancode;
                const bool altEnter =
                    (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
                    (e.key.keysym.mod & KMOD_ALT);
                // Only the press toggles, but the release is swallowed too; otherwise the game
                // would get a release without its press.
                if (altEnter || code == SDL_SCANCODE_F11) {
                    if (down) {
                        fullscreen_ = !fullscreen_;
                        SDL_SetWindowFullscreen(window_,
                                                fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                        into.OnWindow(WindowEvent::FullscreenChanged);
                        // The drawable is re-read at the end of this pump without relying on a
                        // size event from SDL.
                        sizeChanged = true;
                    }
                    break;  // not a game key
                }
                into.OnKey(KeyFromScancode(code), down);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also turns touches into mouse events, marked with this id. Fingers have
                // their own cases below, so letting these through would deliver every tap twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                into.OnMouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                                   toDrawable(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                into.OnMouseMove(toDrawable(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // The wheel acts where the mouse is: the pointer moves there first,
                // so a wheel over a list that the mouse never crossed still finds the list.
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                into.OnMouseMove(toDrawable(mx, my));
                // With reversed ("natural") scrolling SDL reports flipped values, and the sign is
                // turned back here: a flipped -1 reaches the game as 1.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                into.OnWheel(Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window from its top left, so they
                // scale straight to the drawable without toDrawable. On 1600 by 1200, (0.25, 0.25)
                // becomes (400, 900).
                const Vec2 p(e.tfinger.x * size.x, (1.f - e.tfinger.y) * size.y);
                if (e.type == SDL_FINGERDOWN) {
                    into.OnTouch(BeginFinger(e.tfinger.fingerId), TouchPhase::Began, p);
                } else if (e.type == SDL_FINGERMOTION) {
                    into.OnTouch(FindFinger(e.tfinger.fingerId), TouchPhase::Moved, p);
                } else {
                    into.OnTouch(FindFinger(e.tfinger.fingerId), TouchPhase::Ended, p);
                    // Erased after the lookup above, which still needs the entry. From here the
                    // small id is free for the next finger.
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // In this event, which is a device index; in the removal event it is an instance
                // id. The map is keyed by instance id so that the removal can find its entry.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                    Log::Info(std::string("controller connected: ") +
                              (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                OnControllerRemoved(e.cdevice.which, into);
                // Matches the "brake" release sent on removal, so the next pull of a trigger past
                // the threshold raises the action again.
                triggerBraking_ = false;
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (const char* action = ActionOfButton(e.cbutton.button))
                    into.OnAction(action, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                OnControllerAxis(e.caxis, into);
                break;
            default:
                break;
        }
    }
    // Done once however many size events arrived, and surface() keeps its old value until the pump
    // ends.
    if (sizeChanged) ReadDrawableSize();
}

// An id that was never opened, or is already gone, is ignored and releases nothing. Otherwise
// every action a pad can raise is released, including "brake", which comes from the left trigger
// and not from a button.
void SdlPlatform::OnControllerRemoved(SDL_JoystickID id, PlatformInput& into) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    // Whatever the pad was holding lets go with it.
    for (const char* action : {"horn", "back", "reverse", "camera_view", "pause", "junction_left",
                               "junction_right", "throttle_up", "throttle_down", "brake"})
        into.OnAction(action, false);
    // No further axis events will come from the pad to bring these back to zero.
    into.OnAxis("throttle", 0);
    into.OnAxis("brake", 0);
}

void SdlPlatform::OnControllerAxis(const SDL_ControllerAxisEvent& axis, PlatformInput& into) {
    // SDL's range is -32768 to 32767, so the lowest value would land just under -1 without the
    // clamp. Sticks are not used: axes other than the two triggers fall through below.
    const float v = std::clamp(float(axis.value) / 32767.f, -1.f, 1.f);
    if (axis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        into.OnAxis("throttle", std::max(v, 0.f));
    } else if (axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        into.OnAxis("brake", std::max(v, 0.f));
        // The brake is also a held action, with a little hysteresis.
        if (!triggerBraking_ && v > 0.5f) into.OnAction("brake", triggerBraking_ = true);
        // Between 0.3 and 0.5 the state stays as it was: a trigger going 0.4, 0.6, 0.4, 0.2
        // presses at 0.6, holds at 0.4 and releases at 0.2. The assignment inside each call
        // updates the state and passes the new value, so an action is sent only on a change.
        if (triggerBraking_ && v < 0.3f) into.OnAction("brake", triggerBraking_ = false);
    }
}

// Touch-screen fingers get small ids, lowest free first, from 1: 0 is the mouse's.
int SdlPlatform::BeginFinger(SDL_FingerID finger) {
    // With ids 1 and 3 in use, the next finger gets 2.
    int id = 1;
    auto inUse = [this](int candidate) {
        for (const auto& [k, v] : fingers_)
            if (v == candidate) return true;
        return false;
    };
    while (inUse(id)) ++id;
    fingers_[finger] = id;
    return id;
}

int SdlPlatform::FindFinger(SDL_FingerID finger) const {
    auto it = fingers_.find(finger);
    // A finger with no recorded start gives -1000, which can't clash with a real id because
    // BeginFinger counts up from 1. PumpEvents passes it on to OnTouch as it is.
    return it == fingers_.end() ? -1000 : it->second;
}

// How long this may wait follows from the swap interval chosen in Open.
void SdlPlatform::Present() {
    SDL_GL_SwapWindow(window_);
}

void SdlPlatform::KeepScreenAwake(bool awake) {
    // The game asks every frame; SDL is called only when the answer changes.
    if (awake == screenKeptAwake_) return;
    screenKeptAwake_ = awake;
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

// The coordinates stay in window points because PumpEvents converts them like a real click's. The
// zeroed event leaves which at 0, so it is not taken for a touch's mouse event and dropped.
void SdlPlatform::QueueMouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
}

// The scancode found here is turned back into the same key by PumpEvents. A key that has no
// scancode arrives as Key::Unknown. The modifiers stay zero, so a queued Enter never counts as
// Alt+Enter, but a queued F11 does toggle full screen.
void SdlPlatform::QueueKey(Key key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = ScancodeFromKey(key);
    e.key.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
}

}  // namespace kv
