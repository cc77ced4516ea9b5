// The windowed front end.
//
// One loop: poll the window's events into Input and the platform flags, run
// the engine's frame on real time (clamped so a stall does not hurl the train
// forward), render the world and the interface, swap. Everything SDL and GL
// lives here and in the GL backend; the engine and the game see only Input,
// Screen, PlatformEvents and the renderer's statistics.
// The one decision to know: screenshots are taken from a fresh render of the
// final state after the loop ends, so --screenshot works the same whether the
// run stopped on --frames, on the close button or because the game quit, and
// with the offscreen (EGL) driver where swapping shows nothing.
// It never runs for --headless: that loop is the engine's own, with no SDL.

#include "engine/app/platform/WindowedRunner.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Screen.h"
#include "engine/app/platform/HelpOverlay.h"
#include "engine/app/platform/PlatformEvents.h"
#include "engine/app/platform/RasterThreadPinning.h"
#include "engine/app/platform/internal/SdlKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/FrameTimeHistory.h"
#include "engine/render/RenderScale.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Scenes.h"
#include "engine/time/GameClock.h"
#include "engine/ui/UiDrawList.h"

namespace kv {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr double kMaxFrameSeconds = 0.1;
constexpr int kBenchWarmUpFrames = 5;  // shader compiles and first uploads

struct Hooks {
    WindowedRunner::UiHook ui;
    WindowedRunner::SceneNameHook sceneName;
    WindowedRunner::EventsHook events;
    std::filesystem::path contentDir;  // empty = the content library's default
    bool overlayVisible = false;
};

Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

double Seconds(SteadyClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Milliseconds since the process started, from the kernel's own record.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat"), uptime("/proc/uptime");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    double up = 0;
    uptime >> up;
    const auto close = text.rfind(')');
    if (close == std::string::npos || up <= 0) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
        if (i == 22) return (up - std::stod(field) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
    }
    return -1;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
};

// GL 3.3 core first; GLES 3.0 where that is all there is (phones, some EGL setups).
bool OpenWindow(const CommandLine& cl, Window* out, std::string* error) {
    struct Attempt {
        int profile, major, minor;
    };
    // KOVALANE_GL=es tries GLES first: the phone's path, checked on the desktop.
    const char* prefer = std::getenv("KOVALANE_GL");
    const bool esFirst = prefer && std::string(prefer) == "es";
    const Attempt core{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, es{SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    const Attempt attempts[] = {esFirst ? es : core, esFirst ? core : es};
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cl.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* w = SDL_CreateWindow("Kovalane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         std::max(cl.width, 64), std::max(cl.height, 64), flags);
        if (!w) {
            *error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext c = SDL_GL_CreateContext(w);
        if (!c) {
            *error = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
            SDL_DestroyWindow(w);
            continue;
        }
        out->window = w;
        out->context = c;
        out->gles = a.profile == SDL_GL_CONTEXT_PROFILE_ES;
        return true;
    }
    return false;
}

Vec2 DrawableSize(SDL_Window* w) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    return Vec2(std::max(dw, 1), std::max(dh, 1));
}

// The player's own config in the data directory may rebind keys and set the render scale.
void ApplyUserConfig(const std::filesystem::path& dataDir, InputState& input,
                     std::optional<float>* renderScale) {
    if (dataDir.empty()) return;
    const std::filesystem::path path = dataDir / "config.json";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const Value config = Value::ParseJson(text, &error);
    if (!error.empty()) {
        Log::Error(path.string() + ": " + error + " (ignored: the defaults stay)");
        return;
    }
    if (!input.keyMap().Apply(config, path.string(), &error))
        Log::Error(error + " (ignored: those bindings stay as they were)");
    if (const Value* scale = config.Find("renderScale")) {
        if (scale->IsNumber()) {
            *renderScale = float(scale->AsDouble());
        } else {
            Log::Error(path.string() + ": renderScale: expected a number, got " +
                       scale->KindName());
        }
    }
}

class ControllerSet {
public:
    ~ControllerSet() {
        for (auto& [id, c] : open_) SDL_GameControllerClose(c);
    }
    void Added(int deviceIndex) {
        if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
            open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            Log::Info(std::string("controller connected: ") +
                      (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
        }
    }
    void Removed(SDL_JoystickID id, InputState& input) {
        auto it = open_.find(id);
        if (it == open_.end()) return;
        SDL_GameControllerClose(it->second);
        open_.erase(it);
        // Whatever the pad was holding lets go with it.
        for (const char* action :
             {"horn", "back", "reverse", "camera_view", "pause", "junction_left", "junction_right",
              "throttle_up", "throttle_down", "brake"})
            input.InjectAction(action, false);
        input.SetAxis("throttle", 0);
        input.SetAxis("brake", 0);
    }
    static const char* ActionOf(Uint8 button) {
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

private:
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

// Touch screens report fingers by large ids; the game sees small ones, lowest
// free first, from 1: 0 is the mouse's.
class FingerIds {
public:
    int Begin(SDL_FingerID f) {
        int id = 1;
        while (inUse(id)) ++id;
        ids_[f] = id;
        return id;
    }
    int Find(SDL_FingerID f) const {
        auto it = ids_.find(f);
        return it == ids_.end() ? -1000 : it->second;
    }
    void End(SDL_FingerID f) { ids_.erase(f); }

private:
    bool inUse(int id) const {
        for (const auto& [k, v] : ids_)
            if (v == id) return true;
        return false;
    }
    std::map<SDL_FingerID, int> ids_;
};

struct BenchSamples {
    std::vector<double> frame, cpu;
};

void PrintBench(const BenchSamples& b, const Vec2& size, float scale, const std::string& gl) {
    std::vector<double> frame(
        b.frame.begin() +
            std::min<std::ptrdiff_t>(kBenchWarmUpFrames, std::ptrdiff_t(b.frame.size())),
        b.frame.end());
    std::vector<double> cpu(
        b.cpu.begin() + std::min<std::ptrdiff_t>(kBenchWarmUpFrames, std::ptrdiff_t(b.cpu.size())),
        b.cpu.end());
    if (frame.empty()) {
        std::printf("bench: too few frames to measure\n");
        return;
    }
    double frameSum = 0, cpuSum = 0;
    for (double f : frame) frameSum += f;
    for (double c : cpu) cpuSum += c;
    auto ms = [](double s) { return s * 1000.0; };
    std::printf("bench: %zu frames at %dx%d, render scale %.2f, %s\n", frame.size(), int(size.x),
                int(size.y), double(scale), gl.c_str());
    std::printf("bench: frame time p50 %.2f ms, p99 %.2f ms, p99.9 %.2f ms, mean %.2f ms\n",
                ms(FrameTimeHistory::Percentile(frame, 50)),
                ms(FrameTimeHistory::Percentile(frame, 99)),
                ms(FrameTimeHistory::Percentile(frame, 99.9)), ms(frameSum / double(frame.size())));
    std::printf("bench: CPU outside GL p50 %.2f ms, p99 %.2f ms, %.1f%% of the frame\n",
                ms(FrameTimeHistory::Percentile(cpu, 50)),
                ms(FrameTimeHistory::Percentile(cpu, 99)),
                frameSum > 0 ? 100.0 * cpuSum / frameSum : 0.0);
    std::fflush(stdout);
}

// The wheel acts where the mouse is: the pointer moves there first, so a
// wheel over a list that the mouse never crossed still finds the list.
void InjectWheel(const SDL_MouseWheelEvent& wheel, SDL_Window* window, Vec2 drawable,
                 InputState& input) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    int ww = 1, wh = 1, mx = 0, my = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetMouseState(&mx, &my);
    input.InjectMouseMove(Vec2(float(mx) * drawable.x / float(std::max(ww, 1)),
                               float(wh - my) * drawable.y / float(std::max(wh, 1))));
    const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
    input.InjectWheel(Vec2(wheel.preciseX, wheel.preciseY) * flip);
}

// One log line for the first drawn frame of each scene: how long that frame
// took, which is what a player waits on after a load (meshes and textures
// reach the GPU there). Load-time figures are read from these lines.
class SceneFirstFrames {
public:
    void Note(double frameSeconds) {
        const std::string scene = Scenes::ActiveName();
        if (scene == last_) return;
        last_ = scene;
        Log::Info("scene '" + scene + "': first frame drawn in " +
                  std::to_string(int(frameSeconds * 1000 + 0.5)) + " ms");
    }

private:
    std::string last_;
};

std::filesystem::path ScreenshotName(const std::filesystem::path& dataDir) {
    // Wall time only names the file; nothing in the game reads it.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "kovalane-%Y%m%d-%H%M%S", &local);
    const std::filesystem::path dir = dataDir / "screenshots";
    std::filesystem::path path = dir / (std::string(name) + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n) {
        char numbered[96];
        std::snprintf(numbered, sizeof numbered, "%s-%d.png", name, n);
        path = dir / numbered;
    }
    return path;
}

}  // namespace

void WindowedRunner::SetUiHook(UiHook hook) {
    TheHooks().ui = std::move(hook);
}
void WindowedRunner::SetSceneNameHook(SceneNameHook hook) {
    TheHooks().sceneName = std::move(hook);
}
void WindowedRunner::SetEventsHook(EventsHook hook) {
    TheHooks().events = std::move(hook);
}
void WindowedRunner::SetContentDirectory(std::filesystem::path dir) {
    TheHooks().contentDir = std::move(dir);
}
void WindowedRunner::SetOverlayVisible(bool visible) {
    TheHooks().overlayVisible = visible;
}

int WindowedRunner::Run(WindowedHost& host, const CommandLine& cl) {
    const SteadyClock::time_point runStart = SteadyClock::now();
    Hooks& hooks = TheHooks();

    InputState& input = host.input();
    {
        std::string error;
        const std::filesystem::path content =
            hooks.contentDir.empty() ? ContentLibrary::DefaultContentDir() : hooks.contentDir;
        const std::filesystem::path config = content / "config.json";
        if (!input.keyMap().LoadFile(config, &error)) {
            Log::Error(error);
            return 2;
        }
    }
    const std::filesystem::path dataDir = ResolveDataDirectory(cl.dataDir);
    std::optional<float> configScale;
    ApplyUserConfig(dataDir, input, &configScale);

    // SDL would quietly fall back to its offscreen driver, and the player would
    // get a game running with no window. Offscreen is only for those who ask.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const bool driverRequested = requested && *requested;
    const char* kNoDisplay =
        "; use --headless, or run under a display or with SDL_VIDEODRIVER=offscreen";
    auto envSet = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!driverRequested && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
        Log::Error(
            std::string("no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set)") +
            kNoDisplay);
        return 3;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no display for the window (") + SDL_GetError() + ")" + kNoDisplay);
        return 3;
    }
    if (const char* chosen = SDL_GetCurrentVideoDriver();
        !driverRequested && chosen &&
        (std::string(chosen) == "offscreen" || std::string(chosen) == "dummy")) {
        Log::Error(std::string("no display for the window (only the ") + chosen + " driver works)" +
                   kNoDisplay);
        SDL_Quit();
        return 3;
    }
    Window win;
    std::string error;
    if (!OpenWindow(cl, &win, &error)) {
        Log::Error(error);
        SDL_Quit();
        return 3;
    }
    const bool benching = cl.benchFrames.has_value();
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::string(driver) == "offscreen";
    if (!cl.vsync || benching) {
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Debug(std::string("vsync not available: ") + SDL_GetError());
    }

    int exitCode = 0;
    {
        auto backend = std::make_unique<GlRenderBackend>();
        GlRenderBackend* gl = backend.get();
        Renderer renderer(std::move(backend));
        if (!gl->Initialize(&error) || !renderer.LoadFont(kFontPath, &error)) {
            Log::Error(error);
            gl->Shutdown();
            SDL_GL_DeleteContext(win.context);
            SDL_DestroyWindow(win.window);
            SDL_Quit();
            return 3;
        }
        Log::Info("window: " + gl->rendererName() + ", video driver " + (driver ? driver : "?"));
        {
            const RenderScale::Machine machine{RenderScale::UsableCores(),
                                               RenderScale::IsSoftwareRenderer(gl->rendererName())};
            const std::optional<float> flagScale =
                cl.renderScale ? std::optional<float>(float(*cl.renderScale)) : std::nullopt;
            const RenderScale::Choice choice = RenderScale::Choose(machine, configScale, flagScale);
            renderer.SetRenderScale(choice.scale);
            Log::Info("render scale " + std::to_string(renderer.renderScale()).substr(0, 4) + ": " +
                      choice.reason);
            if (machine.softwareRenderer) RasterThreadPinning::Apply();
        }

        ControllerSet controllers;
        FingerIds fingers;
        DebugOverlay overlay;
        HelpOverlay help;
        SceneFirstFrames sceneFrames;
        overlay.setVisible(hooks.overlayVisible);
        UiDrawList ui;
        BenchSamples bench;
        Vec2 size = DrawableSize(win.window);
        Screen::SetSize(int(size.x), int(size.y));
        bool fullscreen = cl.fullscreen;
        bool screenSaverOff = !SDL_IsScreenSaverEnabled();
        bool triggerBraking = false;

        long long frameLimit = -1;
        if (cl.frames) frameLimit = *cl.frames;
        if (benching) frameLimit = *cl.benchFrames;
        long long frames = 0;
        SteadyClock::time_point last = SteadyClock::now();
        bool quit = false;

        auto renderFrame = [&](bool forScreenshot) {
            ui.Clear();
            if (hooks.ui) hooks.ui(ui, int(size.x), int(size.y));
            help.Draw(ui, int(size.x), int(size.y), input.keyMap());
            OverlayFrameInfo info;
            if (const GameClock* clock = host.clock()) {
                info.fixedSteps = clock->FixedStepsThisFrame();
                info.droppedSteps = clock->DroppedStepsThisFrame();
            }
            info.scene = hooks.sceneName ? hooks.sceneName() : Scenes::ActiveName();
            overlay.Draw(ui, info, renderer.stats(), int(size.x), int(size.y));
            renderer.Prepare(host.world(), int(size.x), int(size.y), &ui);
            const SteadyClock::time_point glStart = SteadyClock::now();
            renderer.Submit();
            if (forScreenshot || benching || offscreen) glFinish();
            return SteadyClock::now() - glStart;
        };

        while (!quit) {
            const SteadyClock::time_point frameStart = SteadyClock::now();
            PlatformEvents events;
            bool takeScreenshot = false;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT:
                        events.quit = true;
                        break;
                    case SDL_WINDOWEVENT:
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_FOCUS_LOST:
                                events.focusLost = true;
                                input.ReleaseAll();  // nothing stays held while we are away
                                break;
                            case SDL_WINDOWEVENT_FOCUS_GAINED:
                                events.focusGained = true;
                                break;
                            case SDL_WINDOWEVENT_MINIMIZED:
                                events.minimized = true;
                                break;
                            case SDL_WINDOWEVENT_RESTORED:
                                events.restored = true;
                                break;
                            case SDL_WINDOWEVENT_SIZE_CHANGED:
                                events.resized = true;
                                break;
                            default:
                                break;
                        }
                        break;
                    case SDL_KEYDOWN:
                    case SDL_KEYUP: {
                        if (e.key.repeat) break;
                        const bool down = e.type == SDL_KEYDOWN;
                        const SDL_Scancode code = e.key.keysym.scancode;
                        const bool altEnter =
                            (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
                            (e.key.keysym.mod & KMOD_ALT);
                        if (altEnter || code == SDL_SCANCODE_F11) {
                            if (down) {
                                fullscreen = !fullscreen;
                                SDL_SetWindowFullscreen(
                                    win.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                                events.fullscreenChanged = true;
                            }
                            break;  // not a game key
                        }
                        if (help.OnKey(KeyFromScancode(code), down, input.keyMap()))
                            break;  // not the game's
                        input.InjectKey(KeyFromScancode(code), down);
                        break;
                    }
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_MOUSEBUTTONUP: {
                        if (e.button.which == SDL_TOUCH_MOUSEID ||
                            e.button.button != SDL_BUTTON_LEFT)
                            break;
                        int ww = 1, wh = 1;
                        SDL_GetWindowSize(win.window, &ww, &wh);
                        const Vec2 p(float(e.button.x) * size.x / float(ww),
                                     float(wh - e.button.y) * size.y / float(wh));
                        input.InjectMouseButton(e.type == SDL_MOUSEBUTTONDOWN, p);
                        break;
                    }
                    case SDL_MOUSEMOTION: {
                        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                        int ww = 1, wh = 1;
                        SDL_GetWindowSize(win.window, &ww, &wh);
                        input.InjectMouseMove(Vec2(float(e.motion.x) * size.x / float(ww),
                                                   float(wh - e.motion.y) * size.y / float(wh)));
                        break;
                    }
                    case SDL_MOUSEWHEEL:
                        InjectWheel(e.wheel, win.window, size, input);
                        break;
                    case SDL_FINGERDOWN:
                    case SDL_FINGERMOTION:
                    case SDL_FINGERUP: {
                        const Vec2 p(e.tfinger.x * size.x, (1.f - e.tfinger.y) * size.y);
                        if (e.type == SDL_FINGERDOWN) {
                            input.InjectTouch(fingers.Begin(e.tfinger.fingerId), TouchPhase::Began,
                                              p);
                        } else if (e.type == SDL_FINGERMOTION) {
                            input.InjectTouch(fingers.Find(e.tfinger.fingerId), TouchPhase::Moved,
                                              p);
                        } else {
                            input.InjectTouch(fingers.Find(e.tfinger.fingerId), TouchPhase::Ended,
                                              p);
                            fingers.End(e.tfinger.fingerId);
                        }
                        break;
                    }
                    case SDL_CONTROLLERDEVICEADDED:
                        controllers.Added(e.cdevice.which);
                        break;
                    case SDL_CONTROLLERDEVICEREMOVED:
                        controllers.Removed(e.cdevice.which, input);
                        triggerBraking = false;
                        break;
                    case SDL_CONTROLLERBUTTONDOWN:
                    case SDL_CONTROLLERBUTTONUP:
                        if (const char* action = ControllerSet::ActionOf(e.cbutton.button))
                            input.InjectAction(action, e.type == SDL_CONTROLLERBUTTONDOWN);
                        break;
                    case SDL_CONTROLLERAXISMOTION: {
                        const float v = std::clamp(float(e.caxis.value) / 32767.f, -1.f, 1.f);
                        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                            input.SetAxis("throttle", std::max(v, 0.f));
                        } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                            input.SetAxis("brake", std::max(v, 0.f));
                            // The brake is also a held action, with a little hysteresis.
                            if (!triggerBraking && v > 0.5f)
                                input.InjectAction("brake", triggerBraking = true);
                            if (triggerBraking && v < 0.3f)
                                input.InjectAction("brake", triggerBraking = false);
                        }
                        break;
                    }
                    default:
                        break;
                }
            }
            if (events.resized || events.fullscreenChanged) {
                size = DrawableSize(win.window);
                Screen::SetSize(int(size.x), int(size.y));
            }
            if (Screen::neverSleep() != screenSaverOff) {
                screenSaverOff = Screen::neverSleep();
                screenSaverOff ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
            }
            if (input.Action("debug_overlay").down) overlay.Toggle();
            if (input.Action("screenshot").down) takeScreenshot = true;
            PlatformEvents::SetThisFrame(events);
            if (hooks.events) hooks.events(events);
            if (events.quit) break;

            const SteadyClock::time_point now = SteadyClock::now();
            const double dt =
                frames == 0 ? 0.0 : std::clamp(Seconds(now - last), 0.0, kMaxFrameSeconds);
            last = now;
            host.RunFrame(dt);

            const SteadyClock::duration glTime = renderFrame(false);
            if (takeScreenshot && !dataDir.empty()) {
                FrameImage image;
                const std::filesystem::path path = ScreenshotName(dataDir);
                if (renderer.backend().ReadPixels(&image) && WritePng(path, image, &error)) {
                    Log::Info("screenshot " + path.string());
                } else {
                    Log::Error(error.empty() ? "screenshot: the frame could not be read" : error);
                }
            }
            const SteadyClock::time_point swapStart = SteadyClock::now();
            SDL_GL_SwapWindow(win.window);
            const SteadyClock::time_point frameEnd = SteadyClock::now();
            ++frames;
            if (frames == 1) {
                const double sinceProcess = MillisecondsSinceProcessStart();
                Log::Info("first frame " +
                          std::to_string(int(Seconds(frameEnd - runStart) * 1000)) +
                          " ms after the window runner started, " +
                          std::to_string(int(sinceProcess)) + " ms after the process did");
                if (benching)
                    std::printf(
                        "bench: start-up to the first drawn frame %.0f ms (window runner %.0f "
                        "ms)\n",
                        sinceProcess, Seconds(frameEnd - runStart) * 1000);
            }
            const double frameSeconds = Seconds(frameEnd - frameStart);
            sceneFrames.Note(frameSeconds);
            overlay.RecordFrame(frameSeconds);
            if (benching) {
                bench.frame.push_back(frameSeconds);
                bench.cpu.push_back(frameSeconds - Seconds(glTime) - Seconds(frameEnd - swapStart));
            }
            if (frameLimit >= 0 && frames >= frameLimit) quit = true;
            if (cl.seconds && Seconds(frameEnd - runStart) >= *cl.seconds) quit = true;
            if (host.QuitRequested()) quit = true;
        }

        if (!cl.screenshot.empty()) {
            renderFrame(true);
            FrameImage image;
            if (!renderer.backend().ReadPixels(&image)) {
                Log::Error("screenshot " + cl.screenshot + ": the frame could not be read back");
                exitCode = 3;
            } else if (!WritePng(cl.screenshot, image, &error)) {
                Log::Error(error);
                exitCode = 3;
            } else {
                Log::Info("screenshot " + cl.screenshot);
            }
        }
        if (benching) PrintBench(bench, size, renderer.renderScale(), gl->rendererName());

        PlatformEvents::SetThisFrame(PlatformEvents{});
        gl->Shutdown();
    }
    SDL_GL_DeleteContext(win.context);
    SDL_DestroyWindow(win.window);
    SDL_Quit();
    return exitCode;
}

}  // namespace kv
