// The frame driver.
//
// One frame, in this order: the platform's events into Input and this
// frame's PlatformEvents; the overlay and screenshot keys; the host's frame
// on real time (the first frame is 0 s, later ones are clamped to 0.1 s);
// the interface and the world drawn; the screenshot key's picture; present;
// then the figures (first-frame log lines, the overlay's frame times, the
// bench samples) and the end conditions.
// The one decision to know: the --screenshot picture is taken from a fresh
// render of the final state after the last frame, so it is the same whether
// the run stopped on --frames, on the close button or because the game quit,
// and with an offscreen driver where presenting shows nothing.
// It never touches a window system, GL or the loop itself: the platform
// does the first two, whoever calls Frame() the third.

#include "engine/app/FrameDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/app/Screen.h"
#include "engine/app/internal/ScenarioTargets.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Value.h"
#include "engine/input/InputState.h"
#include "engine/render/internal/Antialias.h"
#include "engine/render/internal/FrameTimeHistory.h"
#include "engine/render/internal/RenderScale.h"
#include "engine/render/internal/Renderer.h"
#include "engine/render/internal/Screenshot.h"
#include "engine/scene/Scenes.h"
#include "engine/time/GameClock.h"

namespace kv {
namespace {

constexpr double kMaxFrameSeconds = 0.1;
constexpr int kBenchWarmUpFrames = 5;  // shader compiles and first uploads

void PrintBench(const std::vector<double>& allFrames, const std::vector<double>& allCpu,
                const SurfaceSize& size, float scale, const std::string& gpu) {
    auto afterWarmUp = [](const std::vector<double>& v) {
        return std::vector<double>(
            v.begin() + std::min<std::ptrdiff_t>(kBenchWarmUpFrames, std::ptrdiff_t(v.size())),
            v.end());
    };
    const std::vector<double> frame = afterWarmUp(allFrames), cpu = afterWarmUp(allCpu);
    if (frame.empty()) {
        std::printf("bench: too few frames to measure\n");
        return;
    }
    double frameSum = 0, cpuSum = 0;
    for (double f : frame) frameSum += f;
    for (double c : cpu) cpuSum += c;
    auto ms = [](double s) { return s * 1000.0; };
    std::printf("bench: %zu frames at %dx%d, render scale %.2f, %s\n", frame.size(), size.width,
                size.height, double(scale), gpu.c_str());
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

void PlatformInput::OnWindow(WindowEvent event) {
    switch (event) {
        case WindowEvent::Quit:
            events_.quit = true;
            break;
        case WindowEvent::FocusLost:
            events_.focusLost = true;
            input_.ReleaseAll();  // nothing stays held while we are away
            break;
        case WindowEvent::FocusGained:
            events_.focusGained = true;
            break;
        case WindowEvent::Minimized:
            events_.minimized = true;
            break;
        case WindowEvent::Restored:
            events_.restored = true;
            break;
        case WindowEvent::Resized:
            events_.resized = true;
            break;
        case WindowEvent::FullscreenChanged:
            events_.fullscreenChanged = true;
            break;
    }
}

void PlatformInput::OnKey(kv::Key key, bool down) {
    if (help_.OnKey(key, down, input_.keyMap())) return;  // not the game's
    input_.InjectKey(key, down);
}

void PlatformInput::OnMouseButton(bool down, Vec2 position) {
    input_.InjectMouseButton(down, position);
}

void PlatformInput::OnMouseMove(Vec2 position) {
    input_.InjectMouseMove(position);
}

void PlatformInput::OnWheel(Vec2 notches) {
    input_.InjectWheel(notches);
}

void PlatformInput::OnTouch(int fingerId, TouchPhase phase, Vec2 position) {
    input_.InjectTouch(fingerId, phase, position);
}

void PlatformInput::OnAction(std::string_view action, bool down) {
    input_.InjectAction(action, down);
}

void PlatformInput::OnAxis(std::string_view axis, float value) {
    input_.SetAxis(axis, value);
}

FrameDriver::Options FrameDriver::Options::From(const CommandLine& cl,
                                                const std::filesystem::path& dataDir) {
    Options o;
    o.bench = cl.benchFrames.has_value();
    if (cl.frames) o.frameLimit = *cl.frames;
    if (o.bench) o.frameLimit = *cl.benchFrames;
    o.seconds = cl.seconds;
    o.screenshot = cl.screenshot;
    o.dataDir = dataDir;
    o.clicks = cl.clicks;
    o.keys = cl.keys;
    o.sets = cl.sets;
    o.until = cl.until;
    return o;
}

FrameDriver::FrameDriver(Platform& platform, WindowedHost& host, Renderer& renderer,
                         Options options, Hooks hooks)
    : platform_(platform),
      host_(host),
      renderer_(renderer),
      options_(std::move(options)),
      hooks_(std::move(hooks)) {
    overlay_.setVisible(hooks_.overlayVisible);
    size_ = platform_.surface();
    Screen::SetSize(size_.width, size_.height);
}

FrameDriver::FrameDriver(Platform& platform, WindowedHost& host, Renderer& renderer,
                         Options options)
    : FrameDriver(platform, host, renderer, std::move(options), Hooks()) {}

bool FrameDriver::LoadBindings(InputState& input, const std::filesystem::path& contentDir,
                               const std::filesystem::path& dataDir,
                               std::optional<float>* configScale, std::string* error,
                               std::optional<bool>* configAntialias) {
    if (!input.keyMap().LoadFile(contentDir / "config.json", error)) return false;
    // The player's own config in the data directory may rebind keys and set the render scale.
    if (dataDir.empty()) return true;
    const std::filesystem::path path = dataDir / "config.json";
    std::string text, problem;
    // A FIFO or a device in the config's place would hang the window's start.
    switch (ReadRegularFile(path, kMaxConfigBytes, &text, &problem)) {
        case ReadResult::Missing:
            return true;
        case ReadResult::Refused:
            Log::Error(problem + " (ignored: the defaults stay)");
            return true;
        case ReadResult::Ok:
            break;
    }
    const Value config = Value::ParseJson(text, &problem);
    if (!problem.empty()) {
        Log::Error(path.string() + ": " + problem + " (ignored: the defaults stay)");
        return true;
    }
    if (!input.keyMap().Apply(config, path.string(), &problem))
        Log::Error(problem + " (ignored: those bindings stay as they were)");
    if (const Value* scale = config.Find("renderScale")) {
        if (scale->IsNumber()) {
            *configScale = float(scale->AsDouble());
        } else {
            Log::Error(path.string() + ": renderScale: expected a number, got " +
                       scale->KindName());
        }
    }
    if (const Value* aa = config.Find("antialias"); aa && configAntialias) {
        if (aa->IsBool()) {
            *configAntialias = aa->AsBool();
        } else {
            Log::Error(path.string() + ": antialias: expected true or false, got " +
                       aa->KindName() + " (ignored)");
        }
    }
    return true;
}

int FrameDriver::ChooseAntialias(const std::string& gpu, bool flagOff, std::optional<bool> config) {
    // A software driver draws with the cores the process may use, or with as
    // many threads as LP_NUM_THREADS gives it when that is fewer.
    int rasterCores = RenderScale::UsableCores();
    if (const char* threads = std::getenv("LP_NUM_THREADS")) {
        const int n = std::atoi(threads);
        if (n > 0 && (rasterCores == 0 || n < rasterCores)) rasterCores = n;
    }
    const Antialias::Choice choice =
        Antialias::Choose(flagOff, config, RenderScale::IsSoftwareRenderer(gpu), rasterCores);
    Log::Info(choice.samples
                  ? "antialias " + std::to_string(choice.samples) + " samples: " + choice.reason
                  : "antialias off: " + choice.reason);
    return choice.samples;
}

bool FrameDriver::ChooseRenderScale(Renderer& renderer, const std::string& gpu,
                                    std::optional<double> flagScale,
                                    std::optional<float> configScale) {
    const RenderScale::Machine machine{RenderScale::UsableCores(),
                                       RenderScale::IsSoftwareRenderer(gpu)};
    const std::optional<float> flag =
        flagScale ? std::optional<float>(float(*flagScale)) : std::nullopt;
    const RenderScale::Choice choice = RenderScale::Choose(machine, configScale, flag);
    renderer.SetRenderScale(choice.scale);
    Log::Info("render scale " + std::to_string(renderer.renderScale()).substr(0, 4) + ": " +
              choice.reason);
    return machine.softwareRenderer;
}

// A test's clicks and keys go into the platform's own queue, so they take the
// path a player's take: the platform, the driver, the input state, the interface.
void FrameDriver::QueueScripted() {
    for (const CommandLine::Click& c : options_.clicks) {
        const long long press = c.frame, release = c.frame + 2;
        if (frames_ != press && frames_ != release) continue;
        // Devices count from the top.
        platform_.QueueMouseButton(frames_ == press, c.x, Screen::height() - 1 - c.y);
    }
    for (const CommandLine::KeyTap& k : options_.keys) {
        const long long press = k.frame, release = k.frame + 2;
        if (frames_ != press && frames_ != release) continue;
        platform_.QueueKey(KeyFromName(k.name), frames_ == press);
    }
}

namespace {
// A scripted value as the target's type: JSON where it parses, else a plain
// name ("Station", an enumeration's value).
bool ScriptedValue(const std::string& target, const std::string& text, ScenarioTarget* t,
                   Value* out, std::string* error) {
    if (!t->Parse(target, error)) return false;
    std::string problem;
    Value v = Value::ParseJson(text, &problem);
    if (!problem.empty()) v = Value(text);
    return t->Normalize(v, out, error);
}
}  // namespace

bool FrameDriver::ApplyScriptedSets() {
    for (const CommandLine::FieldSet& s : options_.sets) {
        if (s.frame != frames_) continue;
        ScenarioTarget target;
        Value v;
        std::string error;
        bool malformed = false;
        if (!ScriptedValue(s.target, s.value, &target, &v, &error) ||
            !target.Write(host_.world(), v, &malformed, &error)) {
            Log::Error("--set " + s.target + "=" + s.value + ": " + error);
            return false;
        }
    }
    return true;
}

void FrameDriver::WatchUntil() {
    if (!options_.until || untilMetAt_ >= 0) return;
    const CommandLine::Until& u = *options_.until;
    ScenarioTarget target;
    Value want, actual;
    std::string error;
    if (!ScriptedValue(u.target, u.value, &target, &want, &error)) {
        Log::Error("--until " + u.target + "=" + u.value + ": " + error);
        exitCode_ = 2;
        done_ = true;
        return;
    }
    if (!target.Read(host_.world(), &actual, &error) || !(actual == want)) return;
    untilMetAt_ = frames_;
    Log::Info("until: " + u.target + " = " + u.value + " at frame " + std::to_string(frames_));
}

double FrameDriver::Render(bool forScreenshot) {
    const int width = size_.width, height = size_.height;
    ui_.Clear();
    if (hooks_.ui) hooks_.ui(ui_, width, height);
    help_.Draw(ui_, width, height, host_.input().keyMap());
    OverlayFrameInfo info;
    if (const GameClock* clock = host_.clock()) {
        info.fixedSteps = clock->FixedStepsThisFrame();
        info.droppedSteps = clock->DroppedStepsThisFrame();
    }
    info.scene = hooks_.sceneName ? hooks_.sceneName() : Scenes::ActiveName();
    overlay_.Draw(ui_, info, renderer_.stats(), width, height);
    renderer_.Prepare(host_.world(), width, height, &ui_);
    const double glStart = platform_.Now();
    renderer_.Submit();
    if (forScreenshot || options_.bench || platform_.WaitForGpuEachFrame())
        renderer_.backend().Finish();
    return platform_.Now() - glStart;
}

void FrameDriver::WriteKeyScreenshot() {
    FrameImage image;
    std::string error;
    const std::filesystem::path path = ScreenshotName(options_.dataDir);
    if (renderer_.backend().ReadPixels(&image) && WritePng(path, image, &error)) {
        Log::Info("screenshot " + path.string());
    } else {
        Log::Error(error.empty() ? "screenshot: the frame could not be read" : error);
    }
}

bool FrameDriver::Frame() {
    if (done_) return false;
    const double frameStart = platform_.Now();
    InputState& input = host_.input();

    PlatformEvents events;
    {
        PlatformInput into(input, help_, events);
        platform_.PumpEvents(into);
    }
    if (events.resized || events.fullscreenChanged) {
        size_ = platform_.surface();
        Screen::SetSize(size_.width, size_.height);
    }
    platform_.KeepScreenAwake(Screen::neverSleep());
    if (input.Action("debug_overlay").down) overlay_.Toggle();
    const bool takeScreenshot = input.Action("screenshot").down;
    PlatformEvents::SetThisFrame(events);
    if (hooks_.events) hooks_.events(events);
    if (events.quit) {
        done_ = true;
        return false;
    }

    const double now = platform_.Now();
    const double dt = frames_ == 0 ? 0.0 : std::clamp(now - last_, 0.0, kMaxFrameSeconds);
    last_ = now;
    QueueScripted();
    if (!ApplyScriptedSets()) {
        exitCode_ = 2;
        done_ = true;
        return false;
    }
    host_.RunFrame(dt);
    WatchUntil();

    const double glSeconds = Render(false);
    if (takeScreenshot && !options_.dataDir.empty()) WriteKeyScreenshot();
    const double presentStart = platform_.Now();
    platform_.Present();
    const double frameEnd = platform_.Now();
    ++frames_;
    const double sinceStart = frameEnd - options_.startedAt;
    if (frames_ == 1) {
        const double sinceProcess = platform_.MillisecondsSinceProcessStart();
        Log::Info("first frame " + std::to_string(int(sinceStart * 1000)) +
                  " ms after the window runner started, " + std::to_string(int(sinceProcess)) +
                  " ms after the process did");
        if (options_.bench)
            std::printf(
                "bench: start-up to the first drawn frame %.0f ms (window runner %.0f ms)\n",
                sinceProcess, sinceStart * 1000);
    }
    const double frameSeconds = frameEnd - frameStart;
    // One log line for the first drawn frame of each scene: how long that frame
    // took, which is what a player waits on after a load (meshes and textures
    // reach the GPU there). Load-time figures are read from these lines.
    if (const std::string scene = Scenes::ActiveName(); scene != lastScene_) {
        lastScene_ = scene;
        Log::Info("scene '" + scene + "': first frame drawn in " +
                  std::to_string(int(frameSeconds * 1000 + 0.5)) + " ms");
    }
    overlay_.RecordFrame(frameSeconds);
    if (options_.bench) {
        benchFrame_.push_back(frameSeconds);
        benchCpu_.push_back(frameSeconds - glSeconds - (frameEnd - presentStart));
    }
    if (options_.frameLimit >= 0 && frames_ >= options_.frameLimit) done_ = true;
    if (untilMetAt_ >= 0 && frames_ > untilMetAt_ + options_.until->after) done_ = true;
    if (options_.seconds && sinceStart >= *options_.seconds) done_ = true;
    if (host_.QuitRequested()) done_ = true;
    return !done_;
}

int FrameDriver::Finish() {
    if (finished_) return exitCode_;
    finished_ = true;
    done_ = true;
    if (options_.until && untilMetAt_ < 0 && exitCode_ == 0) {
        Log::Error("until: " + options_.until->target + " never equalled " + options_.until->value +
                   " in " + std::to_string(frames_) + " frames");
        exitCode_ = 1;
    }
    if (!options_.screenshot.empty()) {
        Render(true);
        FrameImage image;
        std::string error;
        const std::string path = options_.screenshot.string();
        if (!renderer_.backend().ReadPixels(&image)) {
            Log::Error("screenshot " + path + ": the frame could not be read back");
            exitCode_ = 3;
        } else if (!WritePng(options_.screenshot, image, &error)) {
            Log::Error(error);
            exitCode_ = 3;
        } else {
            Log::Info("screenshot " + path);
        }
    }
    if (options_.bench)
        PrintBench(benchFrame_, benchCpu_, size_, renderer_.renderScale(), options_.gpu);
    PlatformEvents::SetThisFrame(PlatformEvents{});
    return exitCode_;
}

}  // namespace kv
