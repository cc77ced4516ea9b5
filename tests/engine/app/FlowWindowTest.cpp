// A player's first evening, in a real window under Xvfb: the splash, the
// welcome pop-up's claim, the menu, the endless mode, the garage's play and
// the loading screen into a run, all by clicks through the window's event
// queue; F1 shows the key help over the mode page and Escape closes it. Shots on
// the way must look like the stored references (loosely: software GL may
// differ by a few shades), and each click must really have changed the page.
//
// To take new references after a deliberate change of the pages:
//   KV_WRITE_REFERENCES=1 build-dev/tests/test_engine_app --gtest_filter='FlowWindow*'

#include <gtest/gtest.h>
#include <stb_image.h>  // the implementation lives in WindowTest.cpp

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "support/RunProgram.h"

namespace kv::testing {
namespace {
namespace fs = std::filesystem;

struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

bool LoadShot(const fs::path& path, Shot* out) {
    int n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &out->w, &out->h, &n, 3);
    if (!data) return false;
    out->rgb.assign(data, data + static_cast<std::size_t>(out->w) * out->h * 3);
    stbi_image_free(data);
    return true;
}

// Share of pixels where any channel differs by more than `tolerance`.
double Differing(const Shot& a, const Shot& b, int tolerance = 24) {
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

// The window is 640x400: half the reference layout, a quarter of the pixels
// for the software renderer. Clicks are in window pixels, origin bottom left.
struct Moment {
    const char* name;  // reference file flow-<name>.png
    long long frame;   // when F12 takes the shot (the last one is --screenshot)
};
const Moment kShots[] = {
    {"splash", 100}, {"welcome", 195}, {"menu", 470},    {"help", 508},
    {"mode", 525},   {"garage", 590},  {"loading", 700}, {"run", 880},
};

class FlowWindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = MakeTempDir();
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string dir_;
};

TEST_F(FlowWindowRun, ClicksFromTheSplashIntoAnEndlessRunLookAsTheReferencesDo) {
    {
        // A player who has finished the tutorial and unlocked the endless mode.
        auto store = PreferenceStore::Open(dir_);
        store->SetInt("Watchtounlock", 3);
        store->SetInt("TutorialComplete", 1);
    }
    const std::string last = dir_ + "/run.png";
    std::vector<std::string> args = {
        "/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x800x24", KovalanePath(), "--size",
        "640x400", "--frames", "880", "--fixed-frames", "--no-ads", "--no-antialias",
        "--screenshot", last, "--data-dir", dir_, "--click",
        "320,135,200",             // the welcome pop-up's claim
        "--click", "320,235,480",  // the main page's play
        "--click", "320,125,530",  // the endless mode's play
        "--click", "557,36,600",   // the garage's play
        // The key help over the mode page; Escape closes it and must not also
        // step back to the main page, or the endless click would miss.
        "--key", "F1,500", "--key", "Escape,512"};
    for (const Moment& m : kShots)
        if (m.frame < 880) args.insert(args.end(), {"--key", "F12," + std::to_string(m.frame)});
    ProgramResult r = RunProgram(args, {{"DISPLAY", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The scenes came in the order the clicks lead through.
    std::size_t at = 0;
    for (const char* scene :
         {"Boot", "GameUI", "TrainSelectionPage", "LoadingPage", "FreeMode-Unlimited"}) {
        const std::size_t found = r.err.find(std::string("scene '") + scene + "' loaded", at);
        ASSERT_NE(found, std::string::npos) << scene << " was not loaded after the one before\n"
                                            << r.err;
        at = found;
    }

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir_ + "/screenshots"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a) < fs::last_write_time(b);
    });
    files.push_back(last);
    ASSERT_EQ(files.size(), std::size(kShots));

    const fs::path references = fs::path(KV_TESTS_DIR) / "engine/app/reference";
    const bool writing = std::getenv("KV_WRITE_REFERENCES") != nullptr;
    std::vector<Shot> shots(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(LoadShot(files[i], &shots[i])) << files[i];
        EXPECT_EQ(shots[i].w, 640);
        EXPECT_EQ(shots[i].h, 400);
        const fs::path reference = references / ("flow-" + std::string(kShots[i].name) + ".png");
        if (writing) {
            fs::copy_file(files[i], reference, fs::copy_options::overwrite_existing);
            continue;
        }
        Shot expected;
        ASSERT_TRUE(LoadShot(reference, &expected)) << reference;
        EXPECT_LT(Differing(shots[i], expected), 0.03)
            << kShots[i].name << " does not look like " << reference;
        // Every step really moved on: a lost click would leave the same page.
        if (i > 0) {
            EXPECT_GT(Differing(shots[i], shots[i - 1]), 0.2) << kShots[i].name;
        }
    }
    if (writing) GTEST_SKIP() << "references written to " << references;
}

}  // namespace
}  // namespace kv::testing
