// The --key testing aid: a key name the config file knows and a frame, or a
// one-line refusal naming the flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace {

// Puts a program name at argv[0], where a real command line has one. The strings are taken by
// value because argv points into their own writable buffers, which have to stay put until
// ParseCommandLine returns.
bool Parse(std::vector<std::string> args, kv::CommandLine* out, std::string* error) {
    args.insert(args.begin(), "kovalane");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return kv::ParseCommandLine(int(argv.size()), argv.data(), out, error);
}

TEST(KeyTapFlag, TakesKeyNamesAndFramesInOrder) {
    kv::CommandLine cl;
    std::string error;
    ASSERT_TRUE(Parse({"--key", "F1,500", "--key", "escape,512"}, &cl, &error)) << error;
    ASSERT_EQ(cl.keys.size(), 2u);
    EXPECT_EQ(cl.keys[0].name, "F1");
    EXPECT_EQ(cl.keys[0].frame, 500);
    EXPECT_EQ(cl.keys[1].name, "escape") << "names ignore case, as in config.json";
    EXPECT_EQ(cl.keys[1].frame, 512);
}

TEST(KeyTapFlag, RefusesWhatItCannotPress) {
    // In turn: no frame, an unknown key, a negative frame, a frame that is not a number, no key
    // name, a third part, and nothing.
    for (const char* bad : {"F1", "Nope,3", "F1,-1", "F1,x", ",4", "F1,3,4", ""}) {
        kv::CommandLine cl;
        std::string error;
        EXPECT_FALSE(Parse({"--key", bad}, &cl, &error)) << bad;
        // Searching backwards from position 0 can match just at the start, so the message must
        // open with the flag.
        EXPECT_EQ(error.rfind("--key", 0), 0u) << bad << ": " << error;
    }
    kv::CommandLine cl;
    std::string error;
    EXPECT_FALSE(Parse({"--key"}, &cl, &error)) << "a missing value";
}

}  // namespace
