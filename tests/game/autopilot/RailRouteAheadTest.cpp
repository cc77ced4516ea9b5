// The route ahead follows the rails the wheels would take: through the open
// route of a junction, backwards when the train faces back, and it says when
// the line ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RailTrack.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/autopilot/RailRouteAhead.h"
#include "support/EngineHarness.h"

namespace kovalane::testing {
namespace {

using kv::testing::EngineHarness;

// Lays a line along +Z that forks at z 100. Both routes start at the same point, so only the
// enabled state of their colliders tells the route finder which one is open; the straight one is
// open at first.
class RouteAhead : public ::testing::Test {
protected:
    void SetUp() override {
        Track("Approach",
              R"({"start":[0,0,0],"heading":0,"pieces":[{"kind":"straight","length":100}]})");
        // The junction at z 100: straight on, or a branch curving right; each
        // route's switch is its collider.
        straight = Track(
            "Straight",
            R"({"start":[0,0,100],"heading":0,"pieces":[{"kind":"straight","length":100}]})", true);
        // An arc of 30 degrees at radius 200 is about 105 long, enough for the 80 units a test
        // drives onto it.
        branch = Track(
            "Branch",
            R"({"start":[0,0,100],"heading":0,"pieces":[{"kind":"arc","radius":200,"angle":30}]})",
            false);
        h.Frames(1);
    }

    // Without a value for switched the track gets no collider and null is returned, as for the
    // approach. With one, the collider comes back so that a test can throw the switch later.
    kv::BoxCollider* Track(const std::string& name, const char* layout,
                           std::optional<bool> switched = {}) {
        kv::GameObject* o = h.Make(name);
        std::string error;
        std::vector<std::string> errors;
        auto* track = o->AddComponent<kv::RailTrack>();
        EXPECT_TRUE(track->SetLayout(kv::Value::ParseJson(layout, &error), &errors)) << name;
        if (!switched) return nullptr;
        auto* box = o->AddComponent<kv::BoxCollider>();
        box->isTrigger = true;
        box->size = kv::Vec3(0.1f);
        box->setEnabled(*switched);
        return box;
    }

    // The box is 6 wide, 4 high and 2 long, so its near face lies one unit before the given
    // centre; the expected distances below count to that face.
    kv::BoxCollider* Volume(kv::Vec3 at) {
        kv::GameObject* o = h.Make("Volume");
        o->transform().localPosition = at;
        auto* box = o->AddComponent<kv::BoxCollider>();
        box->isTrigger = true;
        box->size = kv::Vec3(6, 4, 2);
        h.Frames(1);
        return box;
    }

    EngineHarness h;
    kv::BoxCollider* straight = nullptr;
    kv::BoxCollider* branch = nullptr;
    RailRouteAhead route;
};

TEST_F(RouteAhead, RunsOnThroughTheOpenRouteOfAJunction) {
    kv::BoxCollider* onStraight = Volume(kv::Vec3(0, 2, 150));
    // From z 10 a route of 170 ends at z 180, short of the straight's end at 200, so the line does
    // not end ahead.
    ASSERT_TRUE(route.Build(kv::Vec3(0, 1.5f, 10), kv::Vec3(0, 0, 1), 170));
    EXPECT_FALSE(route.endsAhead());
    EXPECT_NEAR(route.length(), 170, RailRouteAhead::kStep);
    EXPECT_NEAR(route.points().back().x, 0, 0.01f);
    // The near face is at z 149, and 149 - 10 gives 139.
    EXPECT_NEAR(route.DistanceTo(*onStraight, 0.5f), 139, 2.5f);

    // Points switched to the branch: the route bends right and misses the volume.
    straight->setEnabled(false);
    // Both colliders are changed before the rebuild, so exactly one route is open when Build runs.
    branch->setEnabled(true);
    ASSERT_TRUE(route.Build(kv::Vec3(0, 1.5f, 10), kv::Vec3(0, 0, 1), 170));
    // 90 units lie on the approach and 80 on the arc, a turn of 0.4 rad, which puts the end near x
    // 15.8.
    EXPECT_GT(route.points().back().x, 10);
    // At z 150 the arc is already about 6.3 to the side, beyond the box's half width of 3 plus the
    // margin of 0.5. A negative distance means the route does not meet it.
    EXPECT_LT(route.DistanceTo(*onStraight, 0.5f), 0);
}

TEST_F(RouteAhead, FacingBackItRunsBackAndFindsTheEndOfTheLine) {
    kv::BoxCollider* behind = Volume(kv::Vec3(0, 2, 20));
    // Only 50 units of rail lie behind z 50, so asking for 300 must stop at the start of the
    // approach.
    ASSERT_TRUE(route.Build(kv::Vec3(0, 1.5f, 50), kv::Vec3(0, 0, -1), 300));
    EXPECT_TRUE(route.endsAhead());
    EXPECT_NEAR(route.length(), 50, RailRouteAhead::kStep);
    // Coming from the other side the near face is at z 21, and 50 - 21 gives 29.
    EXPECT_NEAR(route.DistanceTo(*behind, 0.f), 29, 2.5f);
    EXPECT_NEAR(route.DistanceNearest(kv::Vec3(0, 0, 20), 4), 30, RailRouteAhead::kStep);
    // The point is 30 to the side and the reach is 4, so the answer is negative, as for a volume
    // that is missed.
    EXPECT_LT(route.DistanceNearest(kv::Vec3(30, 0, 20), 4), 0) << "too far off the line";
}

TEST_F(RouteAhead, NoRailNearbyIsNoRoute) {
    EXPECT_FALSE(route.Build(kv::Vec3(500, 0, 500), kv::Vec3(0, 0, 1), 100));
    // A failed Build leaves a length of zero, so a caller that reads it sees no route.
    EXPECT_EQ(route.length(), 0);
}

}  // namespace
}  // namespace kovalane::testing
