// The player's accessibility choices in their config file: signal shapes on
// or off, and a bad value named with the file and the field, without costing
// the same file's other settings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/services/ServicesConfig.h"
#include "support/RunProgram.h"

namespace kv {
namespace {

// The shipped config, loaded without a player directory, has to leave the shapes off just as a
// default-constructed config does.
TEST(AccessibilityConfig, SignalShapesAreOffUnlessThePlayerTurnsThemOn) {
    EXPECT_FALSE(ServicesConfig().signalShapes);
    EXPECT_FALSE(LoadServicesConfig(KV_CONTENT_DIR, "").signalShapes);
    struct Case {
        const char* json;
        bool ok;
        bool shapes;
        const char* field;  // in the message when refused
    };
    // A missing section or key is accepted and leaves the default in place. The number 1 is not
    // converted to true, and an unknown key is refused under its own name rather than ignored.
    const Case cases[] = {
        {R"({"accessibility": {"signal_shapes": true}})", true, true, ""},
        {R"({"accessibility": {"signal_shapes": false}})", true, false, ""},
        {R"({"accessibility": {}})", true, false, ""},
        {R"({"services": {}})", true, false, ""},
        {R"({"accessibility": {"signal_shapes": "yes"}})", false, false,
         "accessibility.signal_shapes"},
        {R"({"accessibility": {"signal_shapes": 1}})", false, false, "accessibility.signal_shapes"},
        {R"({"accessibility": {"signal_shape": true}})", false, false,
         "accessibility.signal_shape"},
        {R"({"accessibility": true})", false, false, "accessibility"},
    };
    for (const Case& c : cases) {
        std::string error;
        const Value doc = Value::ParseJson(c.json, &error);
        // The same string serves both calls, so it must be empty here for a later message to come
        // from ApplyAccessibility.
        ASSERT_TRUE(error.empty()) << c.json;
        ServicesConfig config;
        EXPECT_EQ(config.ApplyAccessibility(doc, "my/config.json", &error), c.ok) << c.json;
        EXPECT_EQ(config.signalShapes, c.shapes) << c.json;
        if (!c.ok) {
            // Comparing rfind from position 0 with 0 is a starts-with test. The trailing colon
            // makes the field match whole, so a message about "accessibility.signal_shapes" cannot
            // pass for "accessibility.signal_shape".
            EXPECT_EQ(error.rfind(std::string("my/config.json: ") + c.field + ":", 0), 0u) << error;
        }
    }
}

TEST(AccessibilityConfig, ATypoThereKeepsTheFilesServicesAndSaysWhere) {
    const std::string data = testing::MakeTempDir();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(data + "/config.json")
        << R"({"services": {"rewardedSeconds": 2}, "accessibility": {"signal_shapes": "on"}})";
    // Counting from here limits the check to what this load logs, which must be one single line.
    const std::size_t before = Log::TotalLines();
    const ServicesConfig c = LoadServicesConfig(KV_CONTENT_DIR, data);
    EXPECT_DOUBLE_EQ(c.rewardedSeconds, 2);
    EXPECT_FALSE(c.signalShapes);
    const auto lines = Log::LinesSince(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(
                  data + "/config.json: accessibility.signal_shapes: expected true or false"),
              std::string::npos)
        << lines[0].text;

    // Opening for output truncates, so this replaces the bad file instead of adding to it.
    std::ofstream(data + "/config.json") << R"({"accessibility": {"signal_shapes": true}})";
    EXPECT_TRUE(LoadServicesConfig(KV_CONTENT_DIR, data).signalShapes);
    std::filesystem::remove_all(data);
}

TEST(AccessibilityConfig, TheGameStartsOnABadValueAndNamesIt) {
    const std::string data = testing::MakeTempDir();
    std::ofstream(data + "/config.json") << R"({"accessibility": {"signal_shapes": "yes"}})";
    // Both display variables are blanked so that the child program cannot lean on the desktop
    // session of whoever runs the test.
    testing::ProgramResult r = testing::RunProgram(
        {testing::KovalanePath(), "--headless", "--frames", "5", "--data-dir", data},
        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("accessibility.signal_shapes"), std::string::npos) << r.err;
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace kv
