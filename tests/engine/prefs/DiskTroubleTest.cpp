// The real program on a troubled disk: a data directory on a small memory
// disk that is then made read-only or filled to the last byte. The game starts,
// plays on, says once that progress cannot be saved, and when the disk is well
// again the profile is exactly as it was and saving works again. Mounting needs
// root; without it these tests are skipped (the store's own tests inject the
// same faults in-process).

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/prefs/PreferenceStore.h"
#include "support/RunProgram.h"

namespace kv::testing {
namespace {
namespace fs = std::filesystem;

constexpr const char* kOptions = "size=512k,mode=0700";
constexpr const char* kProblem = "Progress cannot be saved";

class MemoryDisk {
public:
    ~MemoryDisk() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    bool Mount(std::string* why) {
        dir_ = MakeTempDir();
        if (mount("kovalane-test", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kOptions) != 0) {
            *why = std::string("cannot mount a memory disk: ") + std::strerror(errno);
            return false;
        }
        mounted_ = true;
        return true;
    }
    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return mount("kovalane-test", dir_.c_str(), "tmpfs", flags, kOptions) == 0;
    }
    // Writes a filler file until the disk refuses another byte.
    bool Fill() {
        std::FILE* f = std::fopen((fs::path(dir_) / "filler").c_str(), "wb");
        if (!f) return false;
        std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        std::fclose(f);
        // The last partial block too: not a byte to spare.
        std::FILE* g = std::fopen((fs::path(dir_) / "filler2").c_str(), "wb");
        if (g) {
            while (std::fputc('x', g) != EOF && std::fflush(g) == 0) {
            }
            std::fclose(g);
        }
        return true;
    }
    void Empty() {
        fs::remove(fs::path(dir_) / "filler");
        fs::remove(fs::path(dir_) / "filler2");
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    bool mounted_ = false;
};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Trouble {
    const char* name;
    const char* reason;  // in the player's line
    std::function<bool(MemoryDisk&)> make;
    std::function<bool(MemoryDisk&)> mend;
};

const Trouble kTroubles[] = {
    {"read_only_data_directory", "read-only", [](MemoryDisk& d) { return d.SetReadOnly(true); },
     [](MemoryDisk& d) { return d.SetReadOnly(false); }},
    {"full_disk", "No space left", [](MemoryDisk& d) { return d.Fill(); },
     [](MemoryDisk& d) {
         d.Empty();
         return true;
     }},
};
void PrintTo(const Trouble& t, std::ostream* os) {
    *os << t.name;
}

class DiskTrouble : public ::testing::TestWithParam<Trouble> {
protected:
    void SetUp() override {
        std::string why;
        if (!disk_.Mount(&why)) GTEST_SKIP() << why;
        // A player with a first start behind them and some coins.
        ProgramResult first = Run({"--headless", "--frames", "10"});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        {
            auto store = PreferenceStore::Open(disk_.dir());
            ASSERT_TRUE(store->IsSaving());
            store->SetInt("totalCoins", 777);
            store->SetString("TRAINS", "1#0#1#0#0#0#0");
        }
        before_ = Dump();
        ASSERT_NE(before_.find("\"totalCoins\":777"), std::string::npos) << before_;
        ASSERT_NE(before_.find("\"sessioncount\":1"), std::string::npos) << before_;
    }
    ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), KovalanePath());
        args.push_back("--data-dir");
        args.push_back(disk_.dir());
        return RunProgram(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    }
    std::string Dump() {
        ProgramResult r = Run({"--dump-prefs"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
    MemoryDisk disk_;
    std::string before_;
};

TEST_P(DiskTrouble, TheGamePlaysOnSaysSoOnceAndLosesNothing) {
    const Trouble& t = GetParam();
    ASSERT_TRUE(t.make(disk_)) << "could not make the trouble";

    // The launch scene counts the launch into the profile: that write meets the trouble.
    ProgramResult launch = Run({"--headless", "--seconds", "6"});
    EXPECT_EQ(launch.exitCode, 0) << launch.err;
    EXPECT_NE(launch.out.find("summary: frames=360"), std::string::npos) << launch.out;
    EXPECT_EQ(Count(launch.err, kProblem), 1) << launch.err;
    EXPECT_NE(launch.err.find(t.reason), std::string::npos) << launch.err;

    // A run plays to its end just the same.
    ProgramResult run = Run({"--headless", "--scene", "FreeMode-Unlimited", "--seconds", "10"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("summary: frames=600"), std::string::npos) << run.out;
    EXPECT_LE(Count(run.err, kProblem), 1) << run.err;

    // The stored profile still reads while the trouble lasts.
    const std::string during = Dump();
    EXPECT_NE(during.find("\"totalCoins\":777"), std::string::npos) << during;

    ASSERT_TRUE(t.mend(disk_));
    EXPECT_EQ(Dump(), before_) << "the profile changed while it could not be saved";
    for (const auto& e : fs::directory_iterator(disk_.dir()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos)
            << "a sound profile was moved aside: " << e.path();

    // And once the disk is well, the next launch saves again.
    ProgramResult well = Run({"--headless", "--frames", "10"});
    EXPECT_EQ(well.exitCode, 0) << well.err;
    EXPECT_EQ(Count(well.err, kProblem), 0) << well.err;
    const std::string after = Dump();
    EXPECT_NE(after.find("\"sessioncount\":2"), std::string::npos) << after;
    EXPECT_NE(after.find("\"totalCoins\":777"), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(Troubles, DiskTrouble, ::testing::ValuesIn(kTroubles),
                         [](const auto& info) { return std::string(info.param.name); });

// The banner in the window: there at the start, gone after its few seconds.
class DiskTroubleOnScreen : public DiskTrouble {};

// Share of the banner's strip (top of the screen) in the banner's dark red.
double BannerShare(const std::string& png) {
    int w = 0, h = 0, n = 0;
    unsigned char* rgb = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!rgb) return -1;
    int red = 0, all = 0;
    // The banner spans the middle eight tenths, 0.4 to 1.4 bar heights (56 px at 800) from the top.
    for (int y = 30; y < 70; ++y)
        for (int x = w / 5; x < w * 4 / 5; x += 4) {
            const unsigned char* p = rgb + (std::size_t(y) * w + x) * 3;
            ++all;
            if (p[0] > 110 && p[0] < 170 && p[1] < 60 && p[2] < 60) ++red;
        }
    stbi_image_free(rgb);
    return all ? double(red) / all : 0;
}

TEST_P(DiskTroubleOnScreen, TheWindowShowsTheBannerOnceForAFewSeconds) {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_TRUE(GetParam().make(disk_));
    auto shot = [&](int frames, const std::string& name) {
        const std::string out = (fs::path(MakeTempDir()) / name).string();
        ProgramResult r = RunProgram(
            {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x800x24", KovalanePath(), "--scene",
             "UiDemo", "--size", "1280x800", "--frames", std::to_string(frames), "--fixed-frames",
             "--no-ads", "--screenshot", out, "--data-dir", disk_.dir()},
            {{"DISPLAY", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Count(r.err, kProblem), 1) << r.err;
        const double share = BannerShare(out);
        fs::remove_all(fs::path(out).parent_path());
        return share;
    };
    EXPECT_GT(shot(60, "early.png"), 0.5) << "no banner in the first second";
    EXPECT_LT(shot(9 * 60, "late.png"), 0.05) << "the banner should be gone after eight seconds";
}

INSTANTIATE_TEST_SUITE_P(Troubles, DiskTroubleOnScreen, ::testing::Values(kTroubles[0]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

// Without root the memory disk is out of reach; the injected fault still shows
// that a locked folder is named as such, not as a missing side file.
TEST(DiskTroubleReason, ALockedFolderIsNamedAsTheReason) {
    const std::string dir = MakeTempDir();
    {
        auto store = PreferenceStore::Open(dir);
        store->SetInt("totalCoins", 5);
    }
    PreferenceStore::SetDiskFaultForTesting(
        PreferenceStore::DiskFaultForTesting::ReadOnlyDirectory);
    auto store = PreferenceStore::Open(dir);
    PreferenceStore::SetDiskFaultForTesting(PreferenceStore::DiskFaultForTesting::None);
    EXPECT_FALSE(store->IsSaving());
    EXPECT_NE(store->SaveProblem().find("the folder is read-only"), std::string::npos)
        << store->SaveProblem();
    EXPECT_EQ(store->GetInt("totalCoins"), 5);
    store.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kv::testing
