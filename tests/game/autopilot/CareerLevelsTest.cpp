// Every career level driven by the real program on the autopilot: a careful
// drive makes every stop of the recipe, earns three stars and has more than
// 15 % of the level's time left; a drive that ignores the limits earns fewer.
// The level data (time, recipe) is read from the level scene itself, so the
// table follows the numbers the generator writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Value.h"
#include "game/autopilot/DriveReport.h"
#include "support/RunProgram.h"

namespace kovalane::testing {
namespace {
namespace fs = std::filesystem;
using kv::testing::ProgramResult;

struct LevelFacts {
    int timeLimit = 0;
    int stations = 0;
    int signals = 0;  // signal blocks the recipe lays
};

const kv::Value* FindBuilder(const kv::Value& objects) {
    if (!objects.IsArray()) return nullptr;
    for (const kv::Value& o : objects.AsArray()) {
        if (const kv::Value* comps = o.Find("components"); comps && comps->IsArray())
            for (const kv::Value& c : comps->AsArray())
                if (const kv::Value* type = c.Find("type");
                    type && type->IsString() && type->AsString() == "levelManager")
                    return &c;
        if (const kv::Value* kids = o.Find("children"))
            if (const kv::Value* hit = FindBuilder(*kids)) return hit;
    }
    return nullptr;
}

// The n-th level (1-based) as the scene's builder holds it.
LevelFacts ReadLevel(int n) {
    std::ifstream in(std::string(KV_CONTENT_DIR) + "/scenes/Game_levels.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const kv::Value scene = kv::Value::ParseJson(text.str(), &error);
    EXPECT_TRUE(error.empty()) << error;
    const kv::Value* objects = scene.Find("objects");
    const kv::Value* builder = objects ? FindBuilder(*objects) : nullptr;
    LevelFacts facts;
    if (!builder) {
        ADD_FAILURE() << "no level builder in the level scene";
        return facts;
    }
    const kv::Value* times = builder->Find("levelTimeInSec");
    const kv::Value* recipes = builder->Find("levelString");
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (!times || !recipes || times->Size() <= i || recipes->Size() <= i) {
        ADD_FAILURE() << "level " << n << " missing from the builder's tables";
        return facts;
    }
    facts.timeLimit = static_cast<int>(times->AsArray()[i].AsInt());
    const std::string& recipe = recipes->AsArray()[i].AsString();
    for (std::size_t at = recipe.find("ts"); at != std::string::npos;
         at = recipe.find("ts", at + 2))
        ++facts.stations;
    // A token is two letters and a pattern index; the index names a pattern
    // of the builder's list, whose names tell the signal blocks.
    const kv::Value* patterns = builder->Find("LevelsData");
    std::stringstream tokens(recipe);
    for (std::string token; std::getline(tokens, token, ',');) {
        const std::size_t k = static_cast<std::size_t>(std::stoi(token.substr(2)));
        if (patterns && k < patterns->Size() &&
            patterns->AsArray()[k].AsString().find("Signal") != std::string::npos)
            ++facts.signals;
    }
    return facts;
}

class CareerLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { dir_ = kv::testing::MakeTempDir(); }
    void TearDown() override { fs::remove_all(dir_); }

    kv::Value Drive(const std::string& autopilot, int seconds) {
        ProgramResult r = kv::testing::RunProgram(
            {kv::testing::KovalanePath(), "--headless", "--scene", "Game_levels", "--level",
             std::to_string(GetParam()), autopilot, "--seconds", std::to_string(seconds),
             "--data-dir", dir_},
            {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return DriveReport(r.out);
    }
    std::string dir_;
};

std::string Text(const kv::Value& report, const char* key) {
    const kv::Value* v = report.Find(key);
    return v && v->IsString() ? v->AsString() : "";
}

// A drive comes out the same in both builds (one seed, a fixed step); the
// sanitizer build, twenty times slower, drives the first and the last level
// for memory faults and leaves the rest to the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

bool LeftToThePlainBuild(int level) {
    return kSanitized && level != 1 && level != 10;
}

TEST_P(CareerLevel, TheAutopilotEarnsThreeStarsWithTimeToSpare) {
    if (LeftToThePlainBuild(GetParam())) GTEST_SKIP() << "driven by the plain build";
    const LevelFacts level = ReadLevel(GetParam());
    ASSERT_GT(level.timeLimit, 0);
    ASSERT_GT(level.stations, 0);
    // Long enough for the countdown to run out, so a stuck drive shows as a failure.
    const kv::Value report = Drive("--autopilot", level.timeLimit + 30);
    EXPECT_EQ(ReportNumber(report, "level"), GetParam());
    EXPECT_EQ(Text(report, "state"), "LevelComplete");
    EXPECT_EQ(ReportNumber(report, "stations"), level.stations)
        << "every stop of the recipe is made";
    EXPECT_EQ(ReportNumber(report, "stars"), 3);
    EXPECT_GE(ReportNumber(report, "time_left"), 0.15 * level.timeLimit)
        << "of a limit of " << level.timeLimit << " s";
    EXPECT_EQ(ReportNumber(report, "crashes"), 0);
    // Every signal block is timed to the approach: a careful driver meets red.
    if (level.signals > 0) {
        EXPECT_GE(ReportNumber(report, "red_stops"), 1) << level.signals << " signal blocks";
    }
    EXPECT_EQ(ReportNumber(report, "signals_run"), 0);
}

TEST_P(CareerLevel, ADriverWhoIgnoresTheLimitsEarnsFewerStars) {
    if (LeftToThePlainBuild(GetParam())) GTEST_SKIP() << "driven by the plain build";
    const LevelFacts level = ReadLevel(GetParam());
    ASSERT_GT(level.timeLimit, 0);
    const kv::Value report = Drive("--autopilot=reckless", level.timeLimit + 30);
    EXPECT_LT(ReportNumber(report, "stars"), 3);
    EXPECT_GT(ReportNumber(report, "penalties"), 0);
    const kv::Value careful = Drive("--autopilot", level.timeLimit + 30);
    EXPECT_LT(ReportNumber(report, "experience"), ReportNumber(careful, "experience"));
    // From level 2 on every level has a crossing or a signal a reckless run ends at.
    if (GetParam() >= 2) {
        EXPECT_GE(ReportNumber(report, "crashes"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CareerLevel, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace kovalane::testing
