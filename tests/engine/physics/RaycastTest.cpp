// Ray casts: the first solid box along the ray, with layers filtering.

#include "PhysicsFixture.h"

namespace kvtest {
namespace {

using kv::Vec3;

// Casts rays into a small fixed scene and checks the nearest solid box hit: its object, distance,
// point and normal. SetUp places the boxes along +z, with a trigger in front and a turned box off
// to the side, then steps once so that the casts see them. A table covers the plain queries on
// this unchanged scene; the other tests alter it and step again before they cast.
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        Box("Near", Vec3(0, 0, 10), Vec3(2))->setLayer(1);
        Box("Far", Vec3(0, 0, 20), Vec3(2))->setLayer(2);
        Box("Mist", Vec3(0, 0, 5), Vec3(2), true);  // triggers never stop a ray
        kv::GameObject* tilted = Box("Tilted", Vec3(30, 0, 0), Vec3(2));
        tilted->transform().setLocalEulerAngles(Vec3(0, 45, 0));
        Step();
    }
};

struct RayCase {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    const char* hitName;  // nullptr: no hit
    float distance;
    Vec3 normal;
};

// Sizes are full widths, so the 2 m box at z 10 has its face at 9. The tilted box's nearest corner
// is 1.41421 before its centre; half a metre beside it the 45 degree face lies half a metre
// further back, giving 10 - 1.41421 + 0.5 = 9.086.
const RayCase kRays[] = {
    {"first box along +z", Vec3(0), Vec3(0, 0, 1), 100, kv::kAllLayers, "Near", 9, Vec3(0, 0, -1)},
    {"direction need not be unit", Vec3(0), Vec3(0, 0, 7), 100, kv::kAllLayers, "Near", 9,
     Vec3(0, 0, -1)},
    {"mask skips the near box", Vec3(0), Vec3(0, 0, 1), 100, 1u << 2, "Far", 19, Vec3(0, 0, -1)},
    {"too short", Vec3(0), Vec3(0, 0, 1), 8.5f, kv::kAllLayers, nullptr, 0, Vec3(0)},
    {"from behind", Vec3(0, 0, 40), Vec3(0, 0, -1), 100, kv::kAllLayers, "Far", 19, Vec3(0, 0, 1)},
    {"from inside a box it is ignored", Vec3(0, 0, 10), Vec3(0, 0, 1), 100, kv::kAllLayers, "Far",
     9, Vec3(0, 0, -1)},
    {"down onto the top face", Vec3(0, 50, 10), Vec3(0, -1, 0), 100, kv::kAllLayers, "Near", 49,
     Vec3(0, 1, 0)},
    {"past everything", Vec3(5, 0, 0), Vec3(0, 0, 1), 100, kv::kAllLayers, nullptr, 0, Vec3(0)},
    {"tilted box, right of its corner", Vec3(30.5f, 0, -10), Vec3(0, 0, 1), 100, kv::kAllLayers,
     "Tilted", 10 - 1.41421f + 0.5f, Vec3(0.70711f, 0, -0.70711f)},
    {"zero direction", Vec3(0), Vec3(0), 100, kv::kAllLayers, nullptr, 0, Vec3(0)},
};

TEST_F(RaycastTest, FirstSolidHitWithPointNormalDistanceAndObject) {
    for (const RayCase& c : kRays) {
        SCOPED_TRACE(c.name);
        kv::RaycastHit hit;
        const bool got = kv::Physics::Raycast(c.origin, c.direction, &hit, c.maxDistance, c.mask);
        ASSERT_EQ(got, c.hitName != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.object->name(), c.hitName);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Distances are in metres even when the direction is not unit length, so it is normalized
        // here. The zero direction never gets this far, as a miss skips the rest.
        const Vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expected), 0.f, 1e-3f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f);
    }
}

TEST_F(RaycastTest, SwitchedOffBoxesAndMovingBodiesAreSeenAsTheyAre) {
    world.FindByName("Near")->GetComponent<kv::BoxCollider>()->setEnabled(false);
    kv::GameObject* cart = Mover("Cart", Vec3(0, 0, 50));
    Step();
    cart->transform().localPosition = Vec3(0, 0, 15);
    Step();
    kv::RaycastHit hit;
    ASSERT_TRUE(kv::Physics::Raycast(Vec3(0), Vec3(0, 0, 1), &hit));
    EXPECT_EQ(hit.object.get(), cart);
    // The cart's face is half a metre before its new centre at z 15. A cast using its old place at
    // 50 would report the far box at 19 instead.
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
}

TEST_F(RaycastTest, LongRayAcrossEmptyCellsStillFindsAFarBox) {
    Box("Distant", Vec3(0, 0, 3000), Vec3(4));
    Step();
    kv::RaycastHit hit;
    // At x 1.5 the ray misses the 2 m boxes, which reach to 1, but meets the 4 m one, which
    // reaches to 2. Its face is 2968 m away, so the default range must cover that.
    ASSERT_TRUE(kv::Physics::Raycast(Vec3(1.5f, 0, 30), Vec3(0, 0, 1), &hit));
    EXPECT_EQ(hit.object->name(), "Distant");
}

}  // namespace
}  // namespace kvtest
