// The frame driver one frame at a time, as a browser would call it, with a
// fake platform (a scripted event queue and a clock that moves only when told)
// and a backend that draws nothing but says what it was asked to do.

#include <gtest/gtest.h>
#include <stb_image.h>  // the implementation lives in WindowTest.cpp
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/FrameDriver.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/internal/RenderBackend.h"
#include "engine/render/internal/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

namespace fs = std::filesystem;
using kv::Vec2;
using Calls = std::vector<std::string>;

// Steps a kv::FrameDriver one Frame() at a time and checks what it asks of the platform, the game
// and the renderer. The three fakes append to one shared Calls list, which makes the order of
// calls across them visible. Events wait in the platform's queue until the driver pumps it, and
// time passes only in Present() or when a test moves the clock. Tests set up options and hooks
// before they build the driver, and Finish() returns the run's exit code.
class FakePlatform : public kv::Platform {
public:
    explicit FakePlatform(Calls& calls) : calls_(calls) {}
    kv::SurfaceSize surface() const override { return size; }
    void PumpEvents(kv::PlatformInput& into) override {
        calls_.push_back("pump");
        std::deque<std::function<void(kv::PlatformInput&)>> now;
        // The queue is emptied before its events run, so an event queued meanwhile waits for the
        // next pump and the loop never walks a deque that is changing.
        now.swap(queue);
        for (auto& event : now) event(into);
    }
    void Present() override {
        calls_.push_back("present");
        // One present is one step of 1/60 s by default, so frame times in these tests are exact
        // and do not depend on the machine.
        clock += frameSeconds;  // the display's interval passes while we wait for it
    }
    double Now() const override { return clock; }
    void KeepScreenAwake(bool awake) override { screenAwake = awake; }
    void QueueMouseButton(bool down, int x, int y) override {
        // A bool prints as 1 or 0, so a press at 30,149 is logged as "queue click 1 30,149".
        calls_.push_back("queue click " + std::to_string(down) + " " + std::to_string(x) + "," +
                         std::to_string(y));
        // As a device reports it: window points from the top; the window is the drawable here.
        queue.push_back([=, this](kv::PlatformInput& into) {
            // Turns a row counted from the top into a height from the bottom: 200 - 149 = 51. The
            // window height is read on delivery, not when the click was queued.
            into.OnMouseButton(down, Vec2(float(x), float(size.height - y)));
        });
    }
    void QueueKey(kv::Key key, bool down) override {
        queue.push_back([=](kv::PlatformInput& into) { into.OnKey(key, down); });
    }

    std::deque<std::function<void(kv::PlatformInput&)>> queue;
    kv::SurfaceSize size{320, 200, 2.f};
    // Starts away from zero, so a driver that mistook the clock's reading for elapsed time would
    // be noticed.
    double clock = 100;
    double frameSeconds = 1.0 / 60;
    bool screenAwake = false;

private:
    Calls& calls_;
};

class CallLog : public kv::RenderBackend {
public:
    explicit CallLog(Calls& calls) : calls_(calls) {}
    const char* name() const override { return "calls"; }
    void Submit(const kv::RenderFrame&) override { calls_.push_back("draw"); }
    bool ReadPixels(kv::FrameImage* out) override {
        calls_.push_back("read");
        // A failed read leaves the image untouched; the screenshot test relies on this to get its
        // failure exit code.
        if (!readable) return false;
        out->width = 4;
        out->height = 2;
        // Four bytes for each of the 4 x 2 pixels, 32 in all. The size differs from the 320x200
        // surface, so a PNG of 4 x 2 must have come from here.
        out->rgba.assign(4 * 2 * 4, 200);
        return true;
    }
    void Finish() override { calls_.push_back("finish"); }
    int drawCalls() const override { return 0; }
    bool readable = true;

private:
    Calls& calls_;
};

class Host : public kv::WindowedHost {
public:
    explicit Host(Calls& calls) : calls_(calls) {
        // The world and the input are members and already built when the constructor's body runs,
        // so both can be made current here.
        world_.MakeCurrent();
        kv::Input::SetCurrent(&input_);
    }
    // The current input is a global pointer to a member of this host, so it must be cleared before
    // that member goes.
    ~Host() override { kv::Input::SetCurrent(nullptr); }
    void RunFrame(double realSeconds) override {
        calls_.push_back("frame");
        // One entry per frame run, so the size of this list also serves as the count of game
        // frames.
        seconds.push_back(realSeconds);
        // Called before BeginFrame(), so a test sees the input just as the pump of this frame left
        // it.
        if (onFrame) onFrame(input_);
        input_.BeginFrame();
    }
    bool QuitRequested() const override { return quit; }
    kv::World& world() override { return world_; }
    const kv::GameClock* clock() const override { return nullptr; }
    kv::InputState& input() override { return input_; }

    std::vector<double> seconds;
    std::function<void(const kv::InputState&)> onFrame;  // what the game sees this frame
    bool quit = false;

private:
    Calls& calls_;
    kv::InputState input_;
    kv::World world_;
};

class FrameDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level is global to the process; TearDown puts it back to Info for whatever runs
        // next.
        kv::Log::SetStderrLevel(kv::LogLevel::Error);
        // The process id keeps test processes running side by side out of each other's files. The
        // directory is only named here, not created.
        dir_ = fs::temp_directory_path() / ("kv_driver_" + std::to_string(::getpid()));
        std::optional<float> scale;
        std::string error;
        // The empty third argument means no player's directory, so a config.json of the player
        // cannot change the keys under test.
        ASSERT_TRUE(
            kv::FrameDriver::LoadBindings(host_.input(), KV_CONTENT_DIR, {}, &scale, &error))
            << error;
        auto backend = std::make_unique<CallLog>(calls_);
        // Taken before the move. The renderer owns the backend from then on, and this pointer is
        // good only as long as renderer_ lives.
        backend_ = backend.get();
        renderer_ = std::make_unique<kv::Renderer>(std::move(backend));
        options_.startedAt = platform_.clock;
    }
    void TearDown() override {
        kv::Log::SetStderrLevel(kv::LogLevel::Info);
        // With an error code remove_all does not throw, and a directory that was never created is
        // no error.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Uses the options and hooks as they stand at the call, so a test must fill them in first.
    kv::FrameDriver Driver() {
        return kv::FrameDriver(platform_, host_, *renderer_, options_, hooks_);
    }

    // Declared first because the platform and the host bind a reference to it when they are built;
    // it is also destroyed after them.
    Calls calls_;
    FakePlatform platform_{calls_};
    Host host_{calls_};
    CallLog* backend_ = nullptr;
    std::unique_ptr<kv::Renderer> renderer_;
    kv::FrameDriver::Options options_;
    kv::FrameDriver::Hooks hooks_;
    fs::path dir_;
};

TEST_F(FrameDriverTest, EachFramePumpsRunsDrawsAndPresentsInThatOrderUntilTheFrameLimit) {
    options_.frameLimit = 3;
    hooks_.ui = [this](kv::UiDrawList&, int w, int h) {
        calls_.push_back("ui " + std::to_string(w) + "x" + std::to_string(h));
    };
    kv::FrameDriver driver = Driver();
    // No frame has run yet, so building the driver alone must have set the screen size.
    EXPECT_EQ(kv::Screen::width(), 320);  // the surface is the screen from the start
    EXPECT_EQ(kv::Screen::height(), 200);
    int calledFrames = 0;
    while (driver.Frame()) ++calledFrames;
    // Frame() answers whether there is more to come: true, true, false for a limit of 3, so the
    // loop counts 2.
    EXPECT_EQ(calledFrames, 2);    // the third frame runs and says it was the last
    EXPECT_FALSE(driver.Frame());  // and nothing runs after it
    EXPECT_EQ(driver.Finish(), 0);
    const Calls one = {"pump", "frame", "ui 320x200", "draw", "present"};
    Calls expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), one.begin(), one.end());
    // Three rounds of five calls, 15 entries. It also proves that the refused fourth Frame() and
    // Finish() called nothing.
    EXPECT_EQ(calls_, expected);
    EXPECT_EQ(driver.frames(), 3);
}

TEST_F(FrameDriverTest, TheFirstFrameIsZeroSecondsAndAStallIsClampedToATenth) {
    options_.frameLimit = 4;
    kv::FrameDriver driver = Driver();
    driver.Frame();
    driver.Frame();
    // Together with the 1/60 s of the last present the next frame would be about 5.017 s long; it
    // is cut to 0.1.
    platform_.clock += 5;  // the machine stood still
    driver.Frame();
    driver.Frame();
    ASSERT_EQ(host_.seconds.size(), 4u);
    EXPECT_DOUBLE_EQ(host_.seconds[0], 0.0);
    EXPECT_NEAR(host_.seconds[1], 1.0 / 60, 1e-9);
    EXPECT_DOUBLE_EQ(host_.seconds[2], 0.1);
    // The time cut off is dropped, not handed on to the following frame.
    EXPECT_NEAR(host_.seconds[3], 1.0 / 60, 1e-9);
}

TEST_F(FrameDriverTest, EndsOnQuitOnTheHostsRequestAndOnTheTimeLimit) {
    struct Case {
        const char* name;
        std::function<void(FakePlatform&, Host&, kv::FrameDriver::Options&)> arrange;
        std::size_t framesRun;
    };
    // In the last case each present adds 1/60 s: 0.033 s after two frames is still below 0.04, and
    // 0.05 s after the third is past it, so three frames run.
    const Case cases[] = {
        {"close button: that frame is not run",
         [](FakePlatform& p, Host&, kv::FrameDriver::Options&) {
             p.queue.push_back([](kv::PlatformInput& in) { in.OnWindow(kv::WindowEvent::Quit); });
         },
         0},
        {"the game quits: the frame it asked in is the last",
         [](FakePlatform&, Host& h, kv::FrameDriver::Options&) { h.quit = true; }, 1},
        {"--seconds on the platform's clock",
         [](FakePlatform&, Host&, kv::FrameDriver::Options& o) { o.seconds = 0.04; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        FakePlatform platform(calls);
        Host host(calls);
        kv::Renderer renderer;
        kv::FrameDriver::Options options;
        options.startedAt = platform.clock;
        c.arrange(platform, host, options);
        kv::FrameDriver driver(platform, host, renderer, options);
        // The bound of 100 turns a driver that does not stop into a failed done() check instead of
        // a test that hangs.
        for (int i = 0; i < 100 && driver.Frame(); ++i) {
        }
        EXPECT_TRUE(driver.done());
        EXPECT_EQ(host.seconds.size(), c.framesRun);
    }
}

TEST_F(FrameDriverTest, ScriptedClicksGoThroughThePlatformsQueueAndArriveAsAPlayersWould) {
    options_.frameLimit = 5;
    // The height is flipped twice on the way: the driver queues row 200 - 1 - 50 = 149 from the
    // top, and the platform delivers 200 - 149 = 51.
    options_.clicks = {{30, 50, 1}};  // drawable pixels from the bottom, at frame 1
    std::vector<bool> held;
    std::vector<Vec2> where;
    host_.onFrame = [&](const kv::InputState& in) {
        held.push_back(in.pointerHeld());
        where.push_back(in.pointerPosition());
    };
    kv::FrameDriver driver = Driver();
    while (driver.Frame()) {
    }
    // Queued before frame 1 runs, so the pump of frame 2 delivers the press; the
    // release follows two frames later.
    EXPECT_EQ(held, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(where[2], Vec2(30, 51));  // devices count rows from the top
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "queue click 1 30,149"), calls_.end());
    // The release is queued at the same point as the press.
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "queue click 0 30,149"), calls_.end());
}

TEST_F(FrameDriverTest, TheHelpKeepsItsKeyFromTheGameAndFocusLossLetsGoOfHeldKeys) {
    options_.frameLimit = 3;
    std::vector<std::string> seen;
    host_.onFrame = [&](const kv::InputState& in) {
        // Had F1 reached the game, the first entry would read "F1 W" and not "W".
        seen.push_back(std::string(in.GetKey(kv::Key::F1) ? "F1 " : "") +
                       (in.GetKey(kv::Key::W) ? "W" : "-"));
    };
    platform_.queue.push_back([](kv::PlatformInput& in) {
        in.OnKey(kv::Key::F1, true);
        in.OnKey(kv::Key::W, true);
    });
    kv::FrameDriver driver = Driver();
    std::vector<kv::PlatformEvents> events;
    driver.Frame();
    // No key-up for W is queued; the lost focus alone must release it.
    platform_.queue.push_back(
        [](kv::PlatformInput& in) { in.OnWindow(kv::WindowEvent::FocusLost); });
    driver.Frame();
    // Copied after the second frame, so it describes the pump that brought the focus loss.
    events.push_back(kv::PlatformEvents::ThisFrame());
    EXPECT_EQ(seen, (std::vector<std::string>{"W", "-"}));
    EXPECT_TRUE(events[0].focusLost);
    EXPECT_FALSE(events[0].quit);
}

TEST_F(FrameDriverTest, AResizeReachesTheScreenBeforeTheFrameRuns) {
    options_.frameLimit = 2;
    std::vector<int> widths;
    host_.onFrame = [&](const kv::InputState&) { widths.push_back(kv::Screen::width()); };
    kv::FrameDriver driver = Driver();
    driver.Frame();
    // The new size is in place before the event that announces it, so a surface() call made on the
    // event gives 640x360.
    platform_.size = {640, 360, 2.f};
    platform_.queue.push_back([](kv::PlatformInput& in) { in.OnWindow(kv::WindowEvent::Resized); });
    driver.Frame();
    EXPECT_EQ(widths, (std::vector<int>{320, 640}));
}

TEST_F(FrameDriverTest, TheScreenshotFlagDrawsTheFinalStateAgainAndWritesIt) {
    options_.frameLimit = 1;
    // Neither dir_ nor "shots" exists yet, so writing the picture has to create the folders as
    // well.
    options_.screenshot = dir_ / "shots" / "last.png";
    kv::FrameDriver driver = Driver();
    driver.Frame();
    // Drops the calls of the frame itself, so only those made by Finish() are compared.
    calls_.clear();
    EXPECT_EQ(driver.Finish(), 0);
    // A fresh picture, waited for: with an offscreen driver nothing else shows it.
    EXPECT_EQ(calls_, (Calls{"draw", "finish", "read"}));
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(options_.screenshot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    stbi_image_free(data);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(driver.Finish(), 0);  // once only
    // Still the three calls from before: the second Finish() neither drew nor read anything.
    EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(FrameDriverTest, AScreenshotThatCannotBeReadBackFailsTheRun) {
    options_.frameLimit = 1;
    options_.screenshot = dir_ / "last.png";
    backend_->readable = false;
    kv::FrameDriver driver = Driver();
    driver.Frame();
    // Exit code 3 belongs to the failed picture; the scripted values test below expects 1 and 2
    // for its own failures.
    EXPECT_EQ(driver.Finish(), 3);
    EXPECT_FALSE(fs::exists(options_.screenshot));
}

TEST_F(FrameDriverTest, TheScreenshotKeyWritesIntoTheDataDirectoryBeforePresenting) {
    options_.frameLimit = 2;
    options_.dataDir = dir_;
    platform_.queue.push_back([](kv::PlatformInput& in) { in.OnKey(kv::Key::F12, true); });
    kv::FrameDriver driver = Driver();
    driver.Frame();
    // The read comes after the draw and before the present, so the picture is of the frame just
    // drawn. Unlike the screenshot flag, the key causes no second draw.
    EXPECT_EQ(calls_, (Calls{"pump", "frame", "draw", "read", "present"}));
    std::vector<fs::path> written;
    for (const auto& e : fs::directory_iterator(dir_ / "screenshots")) written.push_back(e.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].extension(), ".png");
}

TEST_F(FrameDriverTest, BenchingWaitsForEachFrameAndPrintsItsFiguresAtTheEnd) {
    options_.frameLimit = 8;
    options_.bench = true;
    options_.gpu = "fake gpu";
    kv::FrameDriver driver = Driver();
    testing::internal::CaptureStdout();
    while (driver.Frame()) {
    }
    driver.Finish();
    const std::string out = testing::internal::GetCapturedStdout();
    // Warm-up frames are waited for too, so all 8 frames log a finish although only 3 are
    // measured.
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "finish"), 8);
    EXPECT_NE(out.find("bench: start-up to the first drawn frame"), std::string::npos) << out;
    // Five warm-up frames are left out of the figures.
    EXPECT_NE(out.find("bench: 3 frames at 320x200, render scale 1.00, fake gpu"),
              std::string::npos)
        << out;
    // The fake clock moves 1/60 s per present, which is 16.67 ms for each measured frame.
    EXPECT_NE(out.find("bench: frame time p50 16.67 ms"), std::string::npos) << out;
}

TEST_F(FrameDriverTest, TheGamesNeverSleepSettingReachesThePlatformEveryFrame) {
    options_.frameLimit = 2;
    kv::FrameDriver driver = Driver();
    // A static setting that outlives the driver; the switch back to false below also leaves it off
    // for later tests.
    kv::Screen::SetNeverSleep(true);
    driver.Frame();
    EXPECT_TRUE(platform_.screenAwake);
    kv::Screen::SetNeverSleep(false);
    driver.Frame();
    EXPECT_FALSE(platform_.screenAwake);
}

// The player's config.json that is a FIFO used to hang the window's start.
TEST_F(FrameDriverTest, APlayersConfigThatIsNotARegularFileIsNamedAndSkipped) {
    fs::create_directories(dir_);
    // Opening a FIFO for reading blocks until someone opens it for writing, and nobody does here,
    // so the loader must look at the file's type before it opens it.
    ASSERT_EQ(mkfifo((dir_ / "config.json").c_str(), 0600), 0);
    std::optional<float> scale;
    std::string error;
    // Remembers where the log stands, so a matching line from an earlier test cannot satisfy the
    // search.
    const std::size_t from = kv::Log::TotalLines();
    // The player's file is optional: skipping it still counts as success, and the scale stays
    // unset.
    EXPECT_TRUE(kv::FrameDriver::LoadBindings(host_.input(), KV_CONTENT_DIR, dir_, &scale, &error))
        << error;
    EXPECT_FALSE(scale.has_value());
    bool named = false;
    for (const kv::LogLine& line : kv::Log::LinesSince(from))
        named = named || line.text.find("config.json: not a regular file") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace

namespace {

// The picture aids: a value set at a frame, and a run that ends a few frames
// after a value first holds; a moment that never comes, or a target that is
// not one, fails the run instead of leaving a picture of the wrong moment.
TEST_F(FrameDriverTest, ScriptedValuesAndTheUntilWatchEndTheRunAtTheirMoment) {
    kv::Camera* camera = host_.world().CreateObject("Cam")->AddComponent<kv::Camera>();
    camera->fieldOfView = 58;
    // In the first case frames 0 to 2 run up to the moment the value is seen and three more
    // follow, 6 in all. The exit code is 0 when the moment came, 1 when the frame limit came first
    // and 2 for a bad target, which is refused before a frame runs.
    struct Case {
        const char* what;
        std::vector<kv::CommandLine::FieldSet> sets;
        kv::CommandLine::Until until;
        long long frames;  // run by the end
        int exit;
    } cases[] = {
        {"set at frame 2, seen then, three frames more",
         {{"Camera.fieldOfView", "40", 2}},
         {"Camera.fieldOfView", "40", 3},
         6,
         0},
        {"never set: the frame limit, and a failure", {}, {"Camera.fieldOfView", "40", 0}, 20, 1},
        {"not a target", {{"Nope.field", "1", 0}}, {"Camera.fieldOfView", "40", 0}, 0, 2},
    };
    for (const Case& c : cases) {
        // Undoes the 40 set by the first case; otherwise the second would find its value already
        // there and end early with success.
        camera->fieldOfView = 58;
        options_.frameLimit = 20;
        options_.sets = c.sets;
        options_.until = c.until;
        // A new driver for each case, so its frame count starts again from 0.
        kv::FrameDriver driver = Driver();
        while (driver.Frame()) {
        }
        EXPECT_EQ(driver.frames(), c.frames) << c.what;
        EXPECT_EQ(driver.Finish(), c.exit) << c.what;
    }
    EXPECT_EQ(camera->fieldOfView, 58.f) << "the last case set nothing";
}

}  // namespace
