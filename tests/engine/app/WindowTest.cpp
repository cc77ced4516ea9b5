// The real program in a real window under Xvfb: a click on the demo's button
// goes through the window's event queue, and the screenshot must look like
// the stored reference (loosely: software GL may differ by a few shades).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "support/RunProgram.h"

namespace kv::testing {
namespace {
namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

bool Load(const std::string& path, Picture* out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out->w, &out->h, &n, 3);
    if (!data) return false;
    out->rgb.assign(data, data + static_cast<std::size_t>(out->w) * out->h * 3);
    stbi_image_free(data);
    return true;
}

// Share of pixels where any channel differs by more than `tolerance`.
double DifferingShare(const Picture& a, const Picture& b, int tolerance) {
    if (a.w != b.w || a.h != b.h) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) > tolerance) {
                ++differing;
                break;
            }
    return double(differing) / (double(a.w) * a.h);
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = MakeTempDir();
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Renders the demo for 150 fixed frames, optionally clicking at frame 30.
    bool Shot(bool click, Picture* image) {
        const std::string out = dir_ + (click ? "/clicked.png" : "/plain.png");
        std::vector<std::string> args = {
            "/usr/bin/xvfb-run", "-a",       "-s",         "-screen 0 1280x800x24",
            KovalanePath(),      "--scene",  "UiDemo",     "--size",
            "1280x800",          "--frames", "150",        "--fixed-frames",
            "--no-ads",
            "--no-antialias",  // the same picture on any machine
            "--screenshot",      out,        "--data-dir", dir_};
        if (click) {
            args.push_back("--click");
            args.push_back("640,100,30");  // the "Show panel" button
        }
        // The software GL driver keeps a few bytes to the end; that is not ours to report.
        ProgramResult r = RunProgram(args, {{"DISPLAY", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 && Load(out, image);
    }
    std::string dir_;
};

TEST_F(WindowRun, AClickOnTheDemoButtonShowsThePanelAsTheReferenceDoes) {
    Picture reference, clicked, plain;
    ASSERT_TRUE(
        Load(std::string(KV_TESTS_DIR) + "/engine/app/reference/uidemo-panel.png", &reference));
    ASSERT_TRUE(Shot(true, &clicked));
    EXPECT_EQ(clicked.w, 1280);
    EXPECT_EQ(clicked.h, 800);
    EXPECT_LT(DifferingShare(clicked, reference, 24), 0.03);
    // The comparison can tell: without the click the panel is missing.
    ASSERT_TRUE(Shot(false, &plain));
    EXPECT_GT(DifferingShare(plain, reference, 24), 0.08);
}

}  // namespace
}  // namespace kv::testing
