// Real windows with software GL: rendered offscreen (EGL) and read back. Skips
// when this machine cannot make a GL context at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#include <SDL.h>
#include <stb_image.h>

#include "engine/app/CommandLine.h"
#include "engine/app/platform/PlatformEvents.h"
#include "engine/app/platform/WindowedRunner.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Surfaces.h"
#include "engine/render/internal/RenderBackend.h"
#include "engine/render/internal/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawList.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;

// Mesa's software rasteriser keeps a few small blocks for the life of the
// process and unloads before the leak check can name it. Our own code is
// leak-checked by every other test in this program; here only the driver is
// let off.
struct DriverLeaksIgnored {
#ifdef __SANITIZE_ADDRESS__
    // Every allocation this thread makes until the matching enable is exempt from the leak check,
    // so the scope should stay as tight around the run as possible.
    DriverLeaksIgnored() {
        __lsan_disable();
    }
    ~DriverLeaksIgnored() {
        __lsan_enable();
    }
#endif
};
using kv::Vec3;
using kv::Vec4;

// The smallest host the window can run: one red box five units ahead of the camera under a blue
// sky. The two colours share no channel, so one pixel is enough to tell box from sky. Build one
// scene at a time, because it claims the global input pointer.
class BoxScene : public kv::WindowedHost {
public:
    BoxScene() {
        world_.MakeCurrent();
        kv::Input::SetCurrent(&input_);
        kv::GameObject* eye = world_.CreateObject("Camera");
        eye->AddComponent<kv::Camera>();
        auto* air = world_.CreateObject("Air")->AddComponent<kv::RenderSettings>();
        // Top and horizon get the same blue, so a sky sample does not depend on how high in the
        // picture it is taken.
        air->skyTopColor = Vec4(0, 0, 1, 1);
        air->skyHorizonColor = Vec4(0, 0, 1, 1);
        air->fog = false;
        kv::GameObject* box = world_.CreateObject("Box");
        box->transform().localPosition = Vec3(0, 0, 5);
        auto* r = box->AddComponent<kv::MeshRenderer>();
        r->size = Vec3(2, 2, 0.5f);
        r->color = Vec4(1, 0, 0, 1);
    }
    // The global input pointer refers to a member of this scene and must not outlive it. It is set
    // to null, not to whatever was current before.
    ~BoxScene() override { kv::Input::SetCurrent(nullptr); }
    void RunFrame(double) override {
        ++frames;
        input_.BeginFrame();
    }
    // The host never asks to stop, so a run ends through the frame limit in the command line or a
    // quit event.
    bool QuitRequested() const override { return false; }
    kv::World& world() override { return world_; }
    const kv::GameClock* clock() const override { return nullptr; }
    kv::InputState& input() override { return input_; }
    // Lets a test tell a refused start (0) from a full run, and see exactly which frame the loop
    // stopped after.
    int frames = 0;

protected:
    // Protected because EventScene replaces RunFrame and has to call BeginFrame itself.
    kv::InputState input_;

private:
    kv::World world_;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // Four bytes a pixel, rows from the top: in a 320-wide picture (5, 195) starts at byte (195 *
    // 320 + 5) * 4 = 249620. Nothing checks the range, so the point must lie inside, and a picture
    // that failed to load has no bytes at all.
    const unsigned char* At(int x, int yFromTop) const {
        return &rgba[std::size_t((yFromTop * w + x) * 4)];
    }
};

Picture ReadPng(const fs::path& path) {
    Picture img;
    int channels = 0;
    // The last argument makes stb expand any PNG to four channels, which is what At counts on;
    // channels only receives the file's own count. On failure data is null and rgba stays empty.
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &channels, 4);
    if (data) {
        img.rgba.assign(data, data + std::size_t(img.w * img.h * 4));
        stbi_image_free(data);
    }
    return img;
}

// Gives each test a small window, a scratch directory and a screenshot path. A test adjusts cl_ or
// the hooks first, then runs its scene through RunOrSkip or Shoot and judges the pixels or the
// log. The hooks are static state of the runner, so they have to be cleared afterwards, while cl_
// goes away with the fixture.
class WindowedRender : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be in the environment before the runner starts SDL's video, which picks its driver
        // from it.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name and rely on TearDown to empty it.
        dir_ = fs::temp_directory_path() / ("kv_render_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The pixel positions in the tests below are chosen for this 320 by 200 size; changing it
        // means working them all out again.
        cl_.width = 320;
        cl_.height = 200;
        cl_.frames = 2;
        // Only the path is set here. A test that wants a config.json there has to create the
        // directory itself.
        cl_.dataDir = (dir_ / "data").string();
        cl_.screenshot = (dir_ / "shot.png").string();
        kv::WindowedRunner::SetUiHook([](kv::UiDrawList& list, int, int) {
            kv::UiDrawCommand c;
            // Interface rectangles are x, y, width, height from the bottom left, so this one
            // covers rows 160 to 199 when counted from the top.
            c.rect = Vec4(0, 0, 40, 40);  // bottom-left corner
            c.color = Vec4(0, 1, 0, 1);
            list.commands.push_back(c);
        });
    }
    void TearDown() override {
        kv::WindowedRunner::SetUiHook(nullptr);
        unsetenv("SDL_VIDEODRIVER");
        std::error_code ec;
        // The error_code form does not throw for file system errors, so a failed clean-up cannot
        // fail the test.
        fs::remove_all(dir_, ec);
    }
    // Runs the window; false (and the test skips) when there is no GL here at all.
    bool RunOrSkip(BoxScene& scene, int* code) {
        // The log is shared by the whole process; remembering its length limits the search below
        // to lines this run wrote.
        const std::size_t from = kv::Log::TotalLines();
        {
            [[maybe_unused]] DriverLeaksIgnored driver;
            *code = kv::WindowedRunner::Run(scene, cl_);
        }
        // Exit code 3 alone is not enough to skip. A log line must also mention the context or the
        // display; otherwise the result is true and the caller's check of the code fails the test.
        if (*code == 3)
            for (const auto& line : kv::Log::LinesSince(from))
                if (line.text.find("context") != std::string::npos ||
                    line.text.find("display") != std::string::npos)
                    return false;
        return true;
    }
    // Runs the scene and reads its screenshot; false when there is no GL here.
    bool Shoot(BoxScene& scene, Picture* out) {
        int code = 0;
        if (!RunOrSkip(scene, &code)) return false;
        // EXPECT, not ASSERT: gtest's ASSERT macros return without a value and do not compile in a
        // function returning bool.
        EXPECT_EQ(code, 0);
        *out = ReadPng(cl_.screenshot);
        return true;
    }
    fs::path dir_;
    kv::CommandLine cl_;
};

TEST_F(WindowedRender, DrawsTheSceneAndTheInterfaceIntoTheScreenshot) {
    BoxScene scene;
    int code = 0;
    if (!RunOrSkip(scene, &code)) GTEST_SKIP() << "no GL context on this machine";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(scene.frames, 2) << "--frames 2";
    const Picture img = ReadPng(cl_.screenshot);
    ASSERT_EQ(img.w, 320);
    ASSERT_EQ(img.h, 200);
    const unsigned char* centre = img.At(160, 100);
    // Lighting shades the box, so its red is only required to be well above the other channels,
    // not near 255.
    EXPECT_GT(centre[0], 120) << "the lit red box in the middle";
    EXPECT_LT(centre[1], 60);
    const unsigned char* sky = img.At(10, 10);
    EXPECT_GT(sky[2], 200) << "blue sky at the top";
    EXPECT_LT(sky[0], 40);
    const unsigned char* corner = img.At(5, 195);  // bottom-left, counted from the top
    EXPECT_GT(corner[1], 200) << "the interface's origin is the bottom left";
    EXPECT_LT(corner[0], 40);
}

TEST_F(WindowedRender, HalfRenderScaleStillFillsTheWindow) {
    BoxScene scene;
    // Half of 320 by 200 is 160 by 100. If the smaller picture were copied without stretching, the
    // point (300, 10) checked below would fall outside it.
    cl_.renderScale = 0.5;
    int code = 0;
    if (!RunOrSkip(scene, &code)) GTEST_SKIP() << "no GL context on this machine";
    ASSERT_EQ(code, 0);
    const Picture img = ReadPng(cl_.screenshot);
    ASSERT_EQ(img.w, 320);
    EXPECT_GT(img.At(160, 100)[0], 120);
    EXPECT_GT(img.At(300, 10)[2], 200) << "the far corner is drawn too, not left black";
}

TEST_F(WindowedRender, APopUpsDimmingLooksTheSameFoldedIntoWhatItCovers) {
    // A full-screen translucent rectangle is not drawn but folded into the
    // colours under it: the picture must be what blending it would give.
    auto shoot = [&](bool veiled, Picture* out) {
        BoxScene scene;
        kv::GameObject* tile = scene.world().CreateObject("Tile");
        tile->transform().localPosition = Vec3(-2.2f, 0, 5);
        auto* r = tile->AddComponent<kv::MeshRenderer>();
        r->size = Vec3(1, 1, 0.5f);
        r->texture = "checker";
        // Replaces the hook from SetUp. It stays installed after this lambda returns, so veiled is
        // captured by value.
        kv::WindowedRunner::SetUiHook([veiled](kv::UiDrawList& list, int w, int h) {
            kv::UiDrawCommand under;
            under.rect = Vec4(0, 0, 40, 40);
            under.color = Vec4(0, 1, 0, 1);
            list.commands.push_back(under);
            kv::UiDrawCommand glass = under;  // translucent, under the veil too
            glass.rect = Vec4(w - 40, 0, 40, 40);
            glass.color = Vec4(1, 1, 1, 0.5f);
            list.commands.push_back(glass);
            if (veiled) {
                kv::UiDrawCommand veil;
                // Covers the window exactly, which is what makes it a candidate for folding. Its
                // place in the list matters: commands before it are dimmed, the one after it is
                // not.
                veil.rect = Vec4(0, 0, float(w), float(h));
                veil.color = Vec4(0.1f, 0.2f, 0.3f, 0.6f);
                list.commands.push_back(veil);
            }
            kv::UiDrawCommand over = under;  // on top of the veil: untouched
            over.rect = Vec4(w - 40, h - 40, 40, 40);
            over.color = Vec4(1, 0, 1, 1);
            list.commands.push_back(over);
        });
        return Shoot(scene, out);
    };
    Picture plain, dimmed;
    // The second scene is not run when the first already found no GL.
    if (!shoot(false, &plain) || !shoot(true, &dimmed))
        GTEST_SKIP() << "no GL context on this machine";
    ASSERT_EQ(dimmed.w, plain.w);
    struct Spot {
        const char* what;
        int x, yFromTop;
        // True for whatever is drawn before the veil and so must come out dimmed; false for what
        // must keep its exact colour.
        bool under;
    };
    const Spot spots[] = {
        {"the lit box", 160, 100, true},
        {"the textured tile", 84, 100, true},
        {"the sky", 10, 10, true},
        {"a solid square", 5, 195, true},
        {"a translucent square", 315, 195, true},
        {"a square on top", 315, 5, false},
    };
    const float veil[3] = {0.1f * 255, 0.2f * 255, 0.3f * 255};
    for (const Spot& s : spots) {
        const unsigned char* a = plain.At(s.x, s.yFromTop);
        const unsigned char* b = dimmed.At(s.x, s.yFromTop);
        for (int ch = 0; ch < 3; ++ch) {
            // Ordinary blending with alpha 0.6. The solid square's green of 255 should become 255
            // * 0.4 + 51 * 0.6 = 132.6; the tolerance of 3 absorbs rounding to whole bytes.
            const float expected = s.under ? float(a[ch]) * 0.4f + veil[ch] * 0.6f : float(a[ch]);
            EXPECT_NEAR(float(b[ch]), expected, 3.f) << s.what << ", channel " << ch;
        }
    }
}

// A lamp and a window by day and at night: glass in daylight, their own
// colour after dark; a signal's aspect shines either way.
TEST_F(WindowedRender, LampsAreGlassByDayAndShineAtNightAndAspectsShineAlways) {
    auto shoot = [&](const Vec4& skyTop, Picture* out) {
        BoxScene scene;
        scene.world().FindObjectOfType<kv::RenderSettings>()->skyTopColor = skyTop;
        // Finds the box because it is the only MeshRenderer so far. Adding the aspect before this
        // line could hand back the wrong object.
        scene.world().FindObjectOfType<kv::MeshRenderer>()->glow = 1;  // the middle box: a lamp
        kv::GameObject* aspect = scene.world().CreateObject("Aspect");
        aspect->transform().localPosition = Vec3(2.2f, 0, 5);
        auto* r = aspect->AddComponent<kv::MeshRenderer>();
        r->size = Vec3(1, 1, 0.5f);
        r->color = Vec4(0.1f, 1, 0.2f, 1);
        r->steadyGlow = 1;
        return Shoot(scene, out);
    };
    Picture day, night;
    // Day and night differ only in the brightness of the sky's top colour; the horizon colour
    // stays the same in both shots.
    if (!shoot(Vec4(0.36f, 0.58f, 0.9f, 1), &day) || !shoot(Vec4(0.02f, 0.03f, 0.1f, 1), &night))
        GTEST_SKIP() << "no GL context on this machine";
    const unsigned char* lampByDay = day.At(160, 100);
    const unsigned char* lampAtNight = night.At(160, 100);
    EXPECT_LT(lampByDay[0], 110) << "glass by day, not the lamp's red";
    // Close to 255 because a shining lamp shows its colour without shading, whereas the same box
    // merely lit is only expected to pass 120.
    EXPECT_GT(lampAtNight[0], 245) << "the lamp's own red, unlit, at night";
    EXPECT_LT(lampAtNight[1], 10);
    for (const Picture* p : {&day, &night}) {
        const unsigned char* green = p->At(244, 100);
        EXPECT_GT(green[1], 245) << "the aspect shines its colour by day and night";
        // The aspect's red is 0.1, about 26 of 255, so 40 leaves a little room.
        EXPECT_LT(green[0], 40);
    }
}

TEST_F(WindowedRender, ASurfaceShowsGrainAroundItsMaterialsColour) {
    auto shoot = [&](kv::Surface surface, Picture* out) {
        BoxScene scene;
        auto* r = scene.world().FindObjectOfType<kv::MeshRenderer>();
        r->size = Vec3(6, 4, 0.5f);  // fills the middle of the picture
        r->color = Vec4(0.6f, 0.6f, 0.6f, 1);
        r->surface = surface;
        return Shoot(scene, out);
    };
    Picture plain, brick;
    if (!shoot(kv::Surface::None, &plain) || !shoot(kv::Surface::Brick, &brick))
        GTEST_SKIP() << "no GL context on this machine";
    // Measures the green channel over a 100 by 60 block in the middle, giving the gap between
    // darkest and brightest pixel and the average. The block must lie wholly on the box, or sky
    // pixels would widen the range.
    auto spread = [](const Picture& p) {
        int lo = 255, hi = 0;
        double sum = 0;
        int n = 0;
        for (int y = 70; y < 130; ++y)
            for (int x = 110; x < 210; ++x) {
                const int g = p.At(x, y)[1];
                lo = std::min(lo, g);
                hi = std::max(hi, g);
                sum += g;
                ++n;
            }
        return std::make_pair(hi - lo, sum / n);
    };
    const auto [plainRange, plainMean] = spread(plain);
    const auto [brickRange, brickMean] = spread(brick);
    EXPECT_LE(plainRange, 2) << "a plain face is one colour";
    EXPECT_GT(brickRange, 30) << "bricks and mortar";
    // The average has to stay close to the plain face, so a surface may vary the material's colour
    // but not shift it as a whole.
    EXPECT_NEAR(brickMean, plainMean, 20) << "round the material's colour";
}

// With multisampling the box's slanted edge gets colours between the box and
// the sky; --no-antialias leaves only the two.
TEST_F(WindowedRender, AntialiasingSmoothsEdgesAndTheFlagTurnsItOff) {
    // An ofstream does not create directories, and the settings must be on disk before the run.
    // The file asks for antialiasing in both shots, so the second also shows that the flag wins
    // over it.
    fs::create_directories(dir_ / "data");
    { std::ofstream(dir_ / "data" / "config.json") << R"({"antialias": true})"; }
    auto shoot = [&](bool flagOff, Picture* out) {
        BoxScene scene;
        // Upright edges can fall exactly between pixels and show no blend even with multisampling;
        // a 20 degree tilt makes them cross pixels.
        scene.world().FindObjectOfType<kv::MeshRenderer>()->transform().localRotation =
            kv::QuatFromEuler(Vec3(0, 0, 20));
        cl_.noAntialias = flagOff;
        return Shoot(scene, out);
    };
    Picture smooth, hard;
    if (!shoot(false, &smooth) || !shoot(true, &hard))
        GTEST_SKIP() << "no GL context on this machine";
    auto between = [](const Picture& p) {
        int n = 0;
        // This block leaves out the green interface square in the bottom-left 40 pixels, so only
        // box and sky are counted.
        for (int y = 20; y < 180; ++y)
            for (int x = 60; x < 260; ++x) {
                const unsigned char* c = p.At(x, y);
                // Neither the sky's blue nor the box's shade of red: a blend of the two.
                n += c[0] > 30 && c[2] > 30 && c[2] < 220;
            }
        return n;
    };
    EXPECT_GT(between(smooth), 100) << "blended pixels along the edges";
    EXPECT_LT(between(hard), 5);
}

TEST_F(WindowedRender, BadKeyBindingsRefuseToStartAndNameTheFile) {
    fs::create_directories(dir_ / "content");
    { std::ofstream(dir_ / "content" / "config.json") << R"({"keys": {"horn": "Hoot"}})"; }
    // Static in the runner, so it is reset straight after the run, before any check, to keep later
    // tests from reading this config.
    kv::WindowedRunner::SetContentDirectory(dir_ / "content");
    BoxScene scene;
    const std::size_t from = kv::Log::TotalLines();
    // Called directly, without the skip: the bad binding has to give code 2 even on a machine with
    // no GL.
    const int code = kv::WindowedRunner::Run(scene, cl_);
    kv::WindowedRunner::SetContentDirectory({});
    EXPECT_EQ(code, 2);
    EXPECT_EQ(scene.frames, 0);
    bool named = false;
    for (const auto& line : kv::Log::LinesSince(from))
        named |= line.text.find("config.json: keys.horn: unknown key name \"Hoot\"") !=
                 std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(WindowedRender, NoDisplayIsOneErrorAndExitCodeThree) {
    unsetenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // variable is unset.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    BoxScene scene;
    const std::size_t from = kv::Log::TotalLines();
    // RunOrSkip would take this very outcome, code 3 with a line about the display, as a reason to
    // skip, so the runner is called directly.
    const int code = kv::WindowedRunner::Run(scene, cl_);
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(scene.frames, 0);
    int errors = 0;
    for (const auto& line : kv::Log::LinesSince(from))
        if (line.level == kv::LogLevel::Error) {
            ++errors;
            EXPECT_NE(line.text.find("no display"), std::string::npos) << line.text;
        }
    EXPECT_EQ(errors, 1);
}

// What the window loop hands the engine, checked from inside the engine's frame:
// each frame pushes the next SDL event, the following frame looks at Input.
class EventScene : public BoxScene {
public:
    // A script, one step a frame. SDL_PushEvent copies the event into SDL's queue and the loop
    // delivers it before the next frame, so each case checks what the previous one pushed. Input
    // is read before BeginFrame, which closes the frame.
    void RunFrame(double) override {
        ++frames;
        SDL_Event e{};
        switch (frames) {
            case 1:
                e.type = SDL_KEYDOWN;
                e.key.keysym.scancode = SDL_SCANCODE_W;
                SDL_PushEvent(&e);
                break;
            case 2:
                keyHeld = kv::Input::GetKey(kv::Key::W) && kv::Input::Action("throttle_up").down;
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = 10;
                // In the 200-high window 20 from the top is 200 - 20 = 180 from the bottom, the
                // value the test expects in pointer.
                e.button.y = 20;  // SDL counts from the top
                SDL_PushEvent(&e);
                break;
            case 3:
                pointer = kv::Input::pointerPosition();
                pointerDown = kv::Input::pointerDown();
                e.type = SDL_WINDOWEVENT;
                // No key-up or button-up is ever pushed, so if W and the pointer read as released
                // in frame 4, losing focus did it.
                e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                SDL_PushEvent(&e);
                break;
            case 4:
                releasedOnFocusLoss = !kv::Input::GetKey(kv::Key::W) && !kv::Input::pointerHeld();
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
                break;
        }
        input_.BeginFrame();
    }
    // These start at values the test rejects, so a step that never ran shows up as a failure.
    bool keyHeld = false, pointerDown = false, releasedOnFocusLoss = false;
    kv::Vec2 pointer{-1, -1};
};

TEST_F(WindowedRender, WindowEventsReachInputAndThePlatformFlags) {
    EventScene scene;
    // Only a ceiling: if the quit event were ignored the run would still end, with 100 frames
    // counted instead of 4.
    cl_.frames = 100;
    cl_.screenshot.clear();
    std::vector<kv::PlatformEvents> seen;
    kv::WindowedRunner::SetEventsHook([&](const kv::PlatformEvents& e) { seen.push_back(e); });
    int code = 0;
    const bool ran = RunOrSkip(scene, &code);
    // The hook refers to the local vector seen, so it is removed before the skip or a failed
    // ASSERT can leave the function.
    kv::WindowedRunner::SetEventsHook(nullptr);
    if (!ran) GTEST_SKIP() << "no GL context on this machine";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(scene.frames, 4) << "the close button ends the loop before another frame";
    EXPECT_TRUE(scene.keyHeld);
    EXPECT_TRUE(scene.pointerDown);
    EXPECT_EQ(scene.pointer, kv::Vec2(10, 180)) << "bottom-left origin";
    EXPECT_TRUE(scene.releasedOnFocusLoss);
    bool focusLost = false;
    for (const auto& e : seen) focusLost |= e.focusLost;
    EXPECT_TRUE(focusLost);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back().quit);
    EXPECT_FALSE(kv::PlatformEvents::ThisFrame().quit) << "cleared once the window is gone";
}

TEST(Screenshot, UnwritablePlacesAndEmptyImagesFailWithThePath) {
    // Two by two pixels of four bytes each make the 16 bytes.
    kv::FrameImage image{2, 2, std::vector<std::uint8_t>(16, 255)};
    std::string error;
    // Directories cannot be created under /proc, so this fails for any user, root included.
    EXPECT_FALSE(kv::WritePng("/proc/kovalane/shot.png", image, &error));
    EXPECT_NE(error.find("/proc/kovalane/shot.png"), std::string::npos) << error;
    kv::FrameImage empty;
    EXPECT_FALSE(kv::WritePng(fs::temp_directory_path() / "kv_empty.png", empty, &error));
    // The parent directory does not exist yet, so success also shows that WritePng creates it.
    const fs::path good =
        fs::temp_directory_path() / ("kv_ok_" + std::to_string(::getpid())) / "a.png";
    EXPECT_TRUE(kv::WritePng(good, image, &error)) << error;
    EXPECT_TRUE(fs::exists(good));
    // The suffix is added to a temporary copy, giving a.png.partial and leaving good unchanged. A
    // finished write must not leave that file behind.
    EXPECT_FALSE(fs::exists(fs::path(good) += ".partial"));
    // A link planted at the part file's place is removed, never written through.
    const fs::path victim = good.parent_path() / "victim.txt";
    std::ofstream(victim) << "mine";
    fs::create_symlink(victim, fs::path(good) += ".partial");
    EXPECT_TRUE(kv::WritePng(good, image, &error)) << error;
    // Had the writer followed the link, victim.txt would now hold PNG data instead of the word
    // written above.
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "mine");
    fs::remove_all(good.parent_path());
}

}  // namespace
