// Store links reach a recording opener, never a shell and never the network.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/StoreLinks.h"
#include "support/RunProgram.h"

namespace kv {
namespace {
namespace fs = std::filesystem;

// Puts a small script in place of the system opener. It appends each argument to a log on a line
// of its own, so the log shows both what was passed and in how many pieces.
class StoreLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testing::MakeTempDir();
        log_ = dir_ + "/opened.txt";
        const std::string opener = dir_ + "/opener";
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log_
                              << "'; done\n";
        // A newly written file is not executable. The stream above is already closed, which
        // matters because Linux refuses to run a file that is open for writing.
        chmod(opener.c_str(), 0755);
        StoreLinks::SetOpener(opener);
    }
    void TearDown() override {
        // The opener is set through a static call and would otherwise outlast this test.
        StoreLinks::SetOpener("xdg-open");
        fs::remove_all(dir_);
    }
    std::string Opened() {
        // The opener may still be running when Open returns, so this waits up to two seconds for
        // the log to appear and then briefly for it to be filled.
        for (int i = 0; i < 200 && !fs::exists(log_); ++i) usleep(10000);
        usleep(20000);
        std::ifstream in(log_);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir_, log_;
};

TEST_F(StoreLinksTest, AWebAddressIsHandedOverAsOneArgument) {
    // A shell would run the touch and leave a file behind. ${IFS} stands where a space would be,
    // since an address with a space is refused.
    const std::string address =
        "https://kovalane.example/store/com.kovalane.trains?x=1&y=$(touch${IFS}" + dir_ +
        "/pwned);`id`";
    ASSERT_TRUE(StoreLinks::Open(address));
    EXPECT_EQ(Opened(), address + "\n");
    EXPECT_FALSE(fs::exists(dir_ + "/pwned"));  // nothing was interpreted
}

TEST_F(StoreLinksTest, AnythingButAWebAddressIsRefused) {
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "http://",
                            "-h", "https://x/\n--help"}) {
        std::string error;
        EXPECT_FALSE(StoreLinks::Open(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // Gives an opener started by mistake time to write, so that a missing log means something.
    usleep(50000);
    EXPECT_FALSE(fs::exists(log_));
}

TEST_F(StoreLinksTest, AMissingOpenerIsAnErrorNotACrash) {
    StoreLinks::SetOpener(dir_ + "/no-such-opener");
    std::string error;
    EXPECT_FALSE(StoreLinks::Open("https://kovalane.example/", &error));
    EXPECT_NE(error.find("cannot start"), std::string::npos);
}

}  // namespace
}  // namespace kv
