// The --key testing aid: a key name the config file knows and a frame, or a
// one-line refusal naming the flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace {

// Feeds argument lists to the real command-line parser and checks either the filled-in CommandLine
// or the start of the refusal text. Parse puts a program name in front, since argv[0] is not an
// argument, and then collects pointers into its own copy of the strings. The insert has to come
// first: growing the vector afterwards could move the strings and leave the pointers stale.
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
    for (const char* bad : {"F1", "Nope,3", "F1,-1", "F1,x", ",4", "F1,3,4", ""}) {
        kv::CommandLine cl;
        std::string error;
        EXPECT_FALSE(Parse({"--key", bad}, &cl, &error)) << bad;
        // rfind with start 0 can match at position 0 only, so this asks that the message begins
        // with the flag.
        EXPECT_EQ(error.rfind("--key", 0), 0u) << bad << ": " << error;
    }
    kv::CommandLine cl;
    std::string error;
    EXPECT_FALSE(Parse({"--key"}, &cl, &error)) << "a missing value";
}

TEST(PictureAidFlags, SetNeedsAFrameAndUntilMayRunOn) {
    kv::CommandLine cl;
    std::string error;
    ASSERT_TRUE(Parse(
        {"--set", "global.mCameraMode=DriverView,300", "--set",
         "PatternManager.skyboxes=[{\"a\":[1,2]}],1", "--until", "global.mGameState=Station,90"},
        &cl, &error))
        << error;
    ASSERT_EQ(cl.sets.size(), 2u);
    EXPECT_EQ(cl.sets[0].target, "global.mCameraMode");
    EXPECT_EQ(cl.sets[0].value, "DriverView");
    EXPECT_EQ(cl.sets[0].frame, 300);
    // The frame is what follows the last comma: of [{"a":[1,2]}],1 the 1 is the frame and the rest
    // is the value.
    EXPECT_EQ(cl.sets[1].value, "[{\"a\":[1,2]}]") << "commas inside the value stay";
    ASSERT_TRUE(cl.until.has_value());
    EXPECT_EQ(cl.until->value, "Station");
    EXPECT_EQ(cl.until->after, 90);
    ASSERT_TRUE(Parse({"--until", "Time.timeScale=0"}, &cl, &error)) << error;
    // cl still held 90 from the parse above, so a condition without a count has to set it back to
    // 0.
    EXPECT_EQ(cl.until->after, 0);
    for (const char* bad : {"global.x", "=3,4", "global.x=", "global.x=1,-2"}) {
        EXPECT_FALSE(Parse({"--until", bad}, &cl, &error)) << bad;
        EXPECT_EQ(error.rfind("--until", 0), 0u) << bad << ": " << error;
    }
    for (const char* bad : {"global.x=1", "global.x=1,y", "=1,2"}) {
        EXPECT_FALSE(Parse({"--set", bad}, &cl, &error)) << bad;
        EXPECT_EQ(error.rfind("--set", 0), 0u) << bad << ": " << error;
    }
}

}  // namespace
