// The autopilot's judgement: what it does with the throttle, the brake and the
// horn for each situation a line puts in front of it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/autopilot/AutopilotDecision.h"

namespace kovalane::testing {
namespace {

using Kind = AutopilotSight::Kind;

// Feeds hand-made views to AutopilotDecision and checks the controls that come back, with no
// engine or scene involved. View fills in one train with fixed brake figures, so a case states
// only its speed, its limit and what lies ahead. The table covers single decisions, each on a
// fresh object; the next test keeps one object through a series of calls because braking depends
// on the calls before. The last test checks the distance and speed formulas against each other.
AutopilotView View(float speed, int limit, std::vector<AutopilotSight> ahead = {},
                   bool inHorn = false) {
    AutopilotView v;
    v.speed = speed;
    // Display units grow with the square of the speed: 14 m/s gives 196 / 5 = 39.2, which is over
    // a limit of 35, while 10 m/s gives 20.
    v.speedUnits = std::floor(speed * speed) / 5.f;
    v.limit = limit;
    v.topSpeedUnits = 80;
    v.brakeRate = 0.1f;
    v.brakeFloor = 0.02f;
    // Three seconds pass before the brake bites, so 12 m/s uses up 36 m first; that alone
    // overshoots a signal 30 m ahead.
    v.brakeDelay = 3;
    v.inHornZone = inHorn;
    v.ahead = std::move(ahead);
    return v;
}

struct Case {
    const char* name;
    AutopilotMode mode;
    AutopilotView view;
    // A range, because the creeping cases fix only that the train moves gently; where the value is
    // exact, both ends are the same.
    float throttleMin, throttleMax;
    bool brake, horn;
};

TEST(AutopilotDecision, EachSituationGetsItsThrottleBrakeAndHorn) {
    // Throttle is a share of the top speed of 80 units, so a limit of 60 gives 57 / 80 = 0.7125
    // and a limit of 35 gives 32 / 80 = 0.4.
    const float underLimit = 57.f / 80.f;  // the cap three units under 60
    const Case cases[] = {
        {"open line: the cap just under the limit", AutopilotMode::Normal, View(10, 60), underLimit,
         underLimit, false, false},
        {"over a lower limit in force: brake", AutopilotMode::Normal, View(14, 35), 0, 0, true,
         false},
        {"a lower limit far ahead changes nothing yet", AutopilotMode::Normal,
         View(15, 60, {{Kind::SpeedLimit, 600, 35}}), underLimit, underLimit, false, false},
        {"a lower limit close ahead at speed: brake", AutopilotMode::Normal,
         View(16, 60, {{Kind::SpeedLimit, 20, 35}}), 0, 0, true, false},
        {"a higher limit ahead is not taken early", AutopilotMode::Normal,
         View(11, 35, {{Kind::SpeedLimit, 10, 60}}), 32.f / 80.f, 32.f / 80.f, false, false},
        {"a red signal close ahead: brake", AutopilotMode::Normal,
         View(12, 60, {{Kind::StopPoint, 30, 0}}), 0, 0, true, false},
        {"a red signal far ahead: drive on", AutopilotMode::Normal,
         View(10, 60, {{Kind::StopPoint, 900, 0}}), underLimit, underLimit, false, false},
        {"standing at a red signal: the brake holds", AutopilotMode::Normal,
         View(0.2f, 60, {{Kind::StopPoint, 0, 0}}), 0, 0, true, false},
        {"creeping within a red signal's slack: stop there", AutopilotMode::Normal,
         View(1.5f, 60, {{Kind::StopPoint, 12, 0, 15}}), 0, 0, true, false},
        {"standing within a red signal's slack: the brake holds", AutopilotMode::Normal,
         View(0.2f, 60, {{Kind::StopPoint, 12, 0, 15}}), 0, 0, true, false},
        {"short of the slack: creep on towards the signal", AutopilotMode::Normal,
         View(0, 60, {{Kind::StopPoint, 40, 0, 15}}), 1.f / 80.f, 0.2f, false, false},
        {"standing short of a platform: creep up", AutopilotMode::Normal,
         View(0, 60, {{Kind::StopPoint, 40, 0}}), 1.f / 80.f, 0.2f, false, false},
        {"a horn zone just ahead: horn", AutopilotMode::Normal,
         View(15, 60, {{Kind::HornZone, 8, 0}}), underLimit, underLimit, false, true},
        {"a horn zone far ahead: no horn yet", AutopilotMode::Normal,
         View(15, 60, {{Kind::HornZone, 100, 0}}), underLimit, underLimit, false, false},
        {"inside a horn zone: horn", AutopilotMode::Normal, View(15, 60, {}, true), underLimit,
         underLimit, false, true},
        {"reckless: full throttle through a red signal and a lower limit", AutopilotMode::Reckless,
         View(20, 35, {{Kind::StopPoint, 10, 0}, {Kind::HornZone, 5, 0}}, true), 1, 1, false,
         false},
        {"off: hands off", AutopilotMode::Off, View(20, 35, {{Kind::StopPoint, 10, 0}}), 0, 0,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because a brake still held from the case before would change
        // the answer.
        AutopilotDecision d;
        const AutopilotControls out = d.Decide(c.view, c.mode);
        // The small allowance takes up float rounding where both ends of the range are equal.
        EXPECT_GE(out.throttle, c.throttleMin - 1e-5f);
        EXPECT_LE(out.throttle, c.throttleMax + 1e-5f);
        EXPECT_EQ(out.brake, c.brake);
        EXPECT_EQ(out.horn, c.horn);
    }
}

TEST(AutopilotDecision, TheBrakeStaysOnUntilTheTrainIsWellUnderItsAllowedSpeed) {
    // The brake drag builds up slowly and drops at once on release, so a brake
    // that chattered on and off around the allowed speed would never bite.
    AutopilotDecision d;
    // The target lies under the posted limit by the margin. With 32 units, View's formula turned
    // round gives the root of 160, about 12.65 m/s.
    const float allowed = AutopilotDecision::MetresPerSecond(35 - AutopilotDecision::kLimitMargin);
    // The order of these calls is the test: each one starts from the brake state the last one
    // left.
    EXPECT_TRUE(d.Decide(View(allowed + 1.f, 35), AutopilotMode::Normal).brake);
    EXPECT_TRUE(d.Decide(View(allowed + 0.1f, 35), AutopilotMode::Normal).brake)
        << "above it, still braking";
    // Releasing needs more than a drop below the target; somewhere between 0.1 and 0.5 m/s under
    // it the brake lets go.
    EXPECT_TRUE(d.Decide(View(allowed - 0.1f, 35), AutopilotMode::Normal).brake)
        << "just under it, still braking";
    EXPECT_FALSE(d.Decide(View(allowed - 0.5f, 35), AutopilotMode::Normal).brake)
        << "well under it, released";
    // Higher than the second call, which still braked: the same speed range gives either answer,
    // depending on whether the brake was already on.
    EXPECT_FALSE(d.Decide(View(allowed + 0.2f, 35), AutopilotMode::Normal).brake)
        << "a small rise does not re-brake";
}

TEST(AutopilotDecision, AllowedSpeedIsTheSpeedWhoseBrakingDistanceFitsTheGap) {
    const AutopilotView v = View(0, 60);
    for (float speed : {1.f, 5.f, 12.f, 17.f, 25.f}) {
        for (float to : {0.f, 3.f}) {
            // Nothing has to be shed when the target is not lower, so the distance is 0 and no
            // speed could be recovered from it.
            if (to >= speed) continue;
            // Goes there and back: the distance needed for a speed, given as the gap, must return
            // that speed, so a change to one formula needs the matching change in the other.
            const float d = AutopilotDecision::BrakingDistance(speed, to, v);
            EXPECT_NEAR(AutopilotDecision::AllowedSpeed(d, to, v), speed, 0.01f)
                << speed << " -> " << to;
        }
    }
    // Faster needs more room, and the delay before the brake bites costs speed x delay.
    EXPECT_GT(AutopilotDecision::BrakingDistance(17, 0, v),
              AutopilotDecision::BrakingDistance(12, 0, v));
    // The delay alone costs 12 x 3 = 36 m, which is the least the whole distance can be.
    EXPECT_GE(AutopilotDecision::BrakingDistance(12, 0, v), 12 * v.brakeDelay);
    EXPECT_EQ(AutopilotDecision::BrakingDistance(5, 8, v), 0);
    // With no gap left and a stop required, the only speed allowed is zero, so the delay must not
    // lead to a negative result.
    EXPECT_EQ(AutopilotDecision::AllowedSpeed(0, 0, v), 0);
}

}  // namespace
}  // namespace kovalane::testing
