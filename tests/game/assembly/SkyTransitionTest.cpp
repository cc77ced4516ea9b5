// A new sky glides in over its seconds instead of cutting, and the sun and
// the shade dim under a dark sky and come back under a bright one.

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/assembly/SkyTransition.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

TEST(SkyTransition, ANewSkyGlidesInAndTheLightFollowsIt) {
    EngineHarness h;
    kv::GameObject* o = h.Make("Air");
    auto* sky = o->AddComponent<kv::RenderSettings>();
    auto* sun = o->AddComponent<kv::Light>();
    sky->skyHorizonColor = {0.8f, 0.9f, 1.f, 1};
    sky->skyTopColor = {0.3f, 0.5f, 0.9f, 1};
    sun->color = {1, 1, 1, 1};
    sun->ambientColor = {0.4f, 0.4f, 0.4f, 1};
    auto* blend = o->AddComponent<SkyTransition>();
    blend->seconds = 4;
    h.Frames(2);
    EXPECT_FLOAT_EQ(sky->skyHorizonColor.x, 0.8f);  // the starting sky at once
    EXPECT_FLOAT_EQ(sun->color.x, 1.f);

    // Night falls: a dark purple horizon is installed.
    sky->skyHorizonColor = {0.1f, 0.08f, 0.2f, 1};
    sky->skyTopColor = {0.05f, 0.04f, 0.15f, 1};
    h.Frames(1);
    EXPECT_GT(sky->skyHorizonColor.x, 0.79f) << "no cut to the new sky";
    h.Seconds(2);
    EXPECT_GT(sky->skyHorizonColor.x, 0.2f);
    EXPECT_LT(sky->skyHorizonColor.x, 0.7f);  // on its way
    h.Seconds(2.2);
    EXPECT_FLOAT_EQ(sky->skyHorizonColor.x, 0.1f);
    EXPECT_FLOAT_EQ(sky->skyTopColor.z, 0.15f);
    EXPECT_NEAR(sun->color.x, 0.5f, 1e-4f);  // dimmed as far as it goes
    EXPECT_LT(sun->ambientColor.x, 0.4f);

    // Day again: the light comes back to the scene's own.
    sky->skyHorizonColor = {0.8f, 0.9f, 1.f, 1};
    sky->skyTopColor = {0.3f, 0.5f, 0.9f, 1};
    h.Seconds(4.2);
    EXPECT_FLOAT_EQ(sky->skyHorizonColor.x, 0.8f);
    EXPECT_NEAR(sun->color.x, 1.f, 1e-4f);
    EXPECT_NEAR(sun->ambientColor.x, 0.4f, 1e-4f);
}

TEST(SkyTransition, DaylightFollowsTheHorizonsBrightnessWithinItsLimits) {
    struct Case {
        kv::Vec3 horizon;
        float brightest, expected;
    } cases[] = {
        {{1, 1, 1}, 1, 1}, {{0.7f, 0.7f, 0.7f}, 1, 0.7f}, {{0, 0, 0}, 1, 0.5f},
        {{2, 2, 2}, 1, 1}, {{0.5f, 0.5f, 0.5f}, 0, 1},  // no reference: full light
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SkyTransition::Daylight(c.horizon, c.brightest), c.expected, 1e-4f)
            << c.horizon.x << " " << c.brightest;
}

}  // namespace
}  // namespace kovalane
