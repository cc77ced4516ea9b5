// The check-only scenario reading the fuzzer drives: it judges the file as a
// full run would, but never starts the game, so a file with a failing or
// endless step still only gets its form checked.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/ScenarioRunner.h"

namespace kvtest {
namespace {

using Outcome = kv::ScenarioResult::Outcome;

kv::ScenarioResult Check(const std::string& json) {
    kv::ScenarioOptions options;
    options.contentDir = KV_TESTS_DIR "/support/fixtures/empty-content";
    options.checkOnly = true;
    return kv::RunScenarioText(json, "check.json", options);
}

TEST(ScenarioCheckOnly, JudgesTheFormWithoutRunningAFrame) {
    struct Case {
        const char* json;
        Outcome outcome;
    };
    const Case cases[] = {
        // A step that would fail, and one that would run for ages, are well formed.
        {R"({"steps": [{"expect_pref": "totalCoins", "equals": 12345}]})", Outcome::Passed},
        {R"({"steps": [{"frames": 9223372036854775807}, {"seconds": 1000000}]})", Outcome::Passed},
        // Past the runner's range a count of frames would overflow to nonsense.
        {R"({"steps": [{"seconds": 1e308}]})", Outcome::Malformed},
        {R"({"steps": [{"until": "Time.time", "above": 1, "timeout": 1e300}]})",
         Outcome::Malformed},
        {R"({"steps": [{"frames": -1}]})", Outcome::Malformed},
        {R"({"steps": [{"frames": 1, "seconds": 1}]})", Outcome::Malformed},
        {R"({"steps": {}})", Outcome::Malformed},
        {R"([])", Outcome::Malformed},
        // A stored int is 32 bits: a wider one is refused, not wrapped to another number.
        {R"({"steps": [{"set_pref": "totalCoins", "value": 2147483647}]})", Outcome::Passed},
        {R"({"steps": [{"set_pref": "totalCoins", "value": -2147483648}]})", Outcome::Passed},
        {R"({"steps": [{"set_pref": "totalCoins", "value": 4294967296}]})", Outcome::Malformed},
        {R"({"steps": [{"set_pref": "totalCoins", "value": -2147483649}]})", Outcome::Malformed},
        {R"({"prefs": {"totalCoins": 4294967296}, "steps": []})", Outcome::Malformed},
    };
    for (const Case& c : cases) {
        const kv::ScenarioResult r = Check(c.json);
        EXPECT_EQ(r.outcome, c.outcome) << c.json << "\n" << r.message;
        if (r.outcome != Outcome::Passed) {
            EXPECT_FALSE(r.message.empty()) << c.json;
        }
    }
}

TEST(ScenarioCheckOnly, NamesTheStepAndTheReason) {
    const kv::ScenarioResult r =
        Check(R"({"steps": [{"frames": 1}, {"set_pref": "x", "value": 1e999}]})");
    EXPECT_EQ(r.outcome, Outcome::Malformed);
    EXPECT_NE(r.message.find("not valid JSON"), std::string::npos) << r.message;

    const kv::ScenarioResult wide =
        Check(R"({"steps": [{"frames": 1}, {"set_pref": "totalCoins", "value": 4294967296}]})");
    EXPECT_EQ(wide.step, 1);
    EXPECT_NE(wide.message.find("outside the range"), std::string::npos) << wide.message;
}

}  // namespace
}  // namespace kvtest
