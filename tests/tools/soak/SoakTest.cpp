// Half an hour of the endless line on the autopilot, watched the way the long
// soak by hand is: after the first ten minutes nothing may pile up. Objects,
// components, tweens, routines, pending calls and bodies stay exactly where
// they were at ten minutes (the chain reuses its patterns); tweens, routines,
// pending calls and colliders come and go with the scenery, so the least of
// each in the last ten minutes may not pass the most of the ten before; no warning is ever
// logged; and resident memory grows by at most 1 MB (not judged under the
// sanitizer, whose quarantine holds freed memory on purpose).

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "support/RunProgram.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Sample {
    double at = 0;
    long long residentKb = 0, objects = 0, components = 0, tweens = 0, routines = 0,
              pendingCalls = 0, bodies = 0, colliders = 0, warnings = 0;
};

std::vector<Sample> ReadSamples(const std::string& out) {
    std::vector<Sample> samples;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("{\"soak\":", 0) != 0) continue;
        std::string error;
        const kv::Value doc = kv::Value::ParseJson(line, &error);
        const kv::Value* s = doc.Find("soak");
        if (!error.empty() || !s) continue;
        auto n = [&](const char* key) {
            const kv::Value* v = s->Find(key);
            return v && v->IsNumber() ? static_cast<long long>(v->AsDouble()) : -1;
        };
        Sample x;
        x.at = static_cast<double>(n("game_seconds"));
        x.residentKb = n("resident_kb");
        x.objects = n("objects");
        x.components = n("components");
        x.tweens = n("tweens");
        x.routines = n("routines");
        x.pendingCalls = n("pending_calls");
        x.bodies = n("bodies");
        x.colliders = n("colliders");
        x.warnings = n("warnings");
        samples.push_back(x);
    }
    return samples;
}

TEST(Soak, HalfAnHourOfTheEndlessLinePilesNothingUp) {
    // The sanitizer build runs it twenty times slower and cannot judge memory;
    // its leak checks come from every other run of the suite.
    if (kSanitized) GTEST_SKIP() << "the soak judges the plain build";
    const std::string dir = kv::testing::MakeTempDir();
    const kv::testing::ProgramResult r = kv::testing::RunProgram(
        {kv::testing::KovalanePath(), "--headless", "--scene", "FreeMode-Unlimited", "--autopilot",
         "--seconds", "1800", "--soak-every", "60", "--seed", "11", "--data-dir", dir},
        {{"DISPLAY", ""}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<Sample> samples = ReadSamples(r.out);
    ASSERT_EQ(samples.size(), 30u) << r.out;
    // The drive really went on: a soak of a train standing still proves nothing.
    EXPECT_NE(r.out.find("\"crashes\":0"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"distance_km\":0.0"), std::string::npos) << r.out;

    const Sample& settled = samples[9];  // ten minutes in
    ASSERT_NEAR(settled.at, 600, 1);
    // Tweens, routines, pending calls and colliders come and go with what the
    // train is passing (a station's passengers, a crossing's cars, the branch a
    // junction has switched in); what must not happen is their floor climbing:
    // the least of each over the last ten minutes may not exceed the most seen
    // over the ten before. Anything that piles up passes that within minutes.
    auto floorOf = [&](long long Sample::*field, double from, double to) {
        long long least = -1;
        for (const Sample& s : samples)
            if (s.at >= from && s.at < to && (least < 0 || s.*field < least)) least = s.*field;
        return least;
    };
    auto peakOf = [&](long long Sample::*field, double from, double to) {
        long long most = -1;
        for (const Sample& s : samples)
            if (s.at >= from && s.at < to) most = std::max(most, s.*field);
        return most;
    };
    for (auto [name, field] :
         {std::pair{"tweens", &Sample::tweens}, std::pair{"routines", &Sample::routines},
          std::pair{"pending calls", &Sample::pendingCalls},
          std::pair{"colliders", &Sample::colliders}}) {
        EXPECT_LE(floorOf(field, 1200, 1801), peakOf(field, 600, 1200)) << name;
    }
    for (const Sample& s : samples) {
        SCOPED_TRACE("at " + std::to_string(static_cast<int>(s.at)) + " s");
        EXPECT_EQ(s.warnings, 0);
        if (s.at < settled.at) continue;
        EXPECT_EQ(s.objects, settled.objects);
        EXPECT_EQ(s.components, settled.components);
        EXPECT_EQ(s.bodies, settled.bodies);
        if (!kSanitized) {
            EXPECT_LE(s.residentKb - settled.residentKb, 1024);
        }
    }
    kv::testing::RunProgram({"/bin/rm", "-rf", dir});
}

}  // namespace
