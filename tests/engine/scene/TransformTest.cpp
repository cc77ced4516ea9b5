// Transforms through parent chains in the game's frame: left-handed, Y up,
// Z forward, Euler degrees applied Z, then X, then Y.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kv {
namespace {

// Checks how positions, rotations and scales pass between local and world space, using hand-worked
// poses and seeded random round trips. The first two tests exercise the free quaternion functions
// alone; the others build objects in a fresh World, change a transform or its parent, and read the
// result back through other accessors. Reads follow writes with no frame run in between, so world
// values must be current at once. Where a degenerate input leaves no single right answer, the
// check is merely that the values stay finite.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = kEps) {
    // The tolerance is absolute and applies per component, so it does not grow with the size of
    // the values; callers with large coordinates pass a wider eps. A NaN compares false here and
    // therefore fails the check.
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(eps))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Rotations equal up to the sign of the quaternion.
::testing::AssertionResult SameRotation(const Quat& a, const Quat& b) {
    // q and -q describe the same turn, hence the outer abs around the dot product. For unit
    // quaternions the dot is the cosine of half the angle between them, so 1e-4 lets through a
    // difference of about 1.6 degrees. A result that is clearly not unit length fails too.
    if (std::abs(std::abs(glm::dot(a, b)) - 1.f) < kEps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ, dot " << glm::dot(a, b);
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct TransformTest : ::testing::Test {
    World world;
    // Runs before each test body, so the world is current before the first object is created.
    void SetUp() override { world.MakeCurrent(); }
    // Builds an object with a complete local pose; a null parent makes it a root. The returned
    // reference points into an object that belongs to the fixture's world, so it must not be used
    // after that object is destroyed.
    Transform& Make(const char* name, GameObject* parent, Vec3 pos, Vec3 euler, Vec3 scale) {
        GameObject* o = world.CreateObject(name, parent);
        o->transform().localPosition = pos;
        o->transform().setLocalEulerAngles(euler);
        o->transform().localScale = scale;
        return o->transform();
    }
};

TEST_F(TransformTest, EulerAnglesTurnTheAxesTheGameExpects) {
    struct Case {
        Vec3 euler;
        Vec3 forward, up, right;
    };
    // Worked row {90, 90, 0}: the pitch turns up (0,1,0) into (0,0,1), then the yaw turns that
    // into (1,0,0). With yaw before pitch, up would end at (0,0,1) instead.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},   // yaw right
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // yaw left
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},   // pitch: nose down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // roll
        // The order shows with two angles: Z first, then X, then Y.
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quat q = QuatFromEuler(c.euler);
        SCOPED_TRACE(::testing::Message()
                     << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        EXPECT_TRUE(Near(Forward(q), c.forward));
        EXPECT_TRUE(Near(Up(q), c.up));
        EXPECT_TRUE(Near(Right(q), c.right));
    }
}

TEST_F(TransformTest, EulerAnglesReadBackAsTheSameRotation) {
    struct Case {
        Vec3 in, out;
    };
    // Angles come back wrapped, so 450 reads as 90 and -10 as 350. The float nearest to 359.99999
    // is 360 itself, and the 1e-2 tolerance has no wraparound: an answer of 360, or one just below
    // it, would fail against the expected 0.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},  // read back in [0, 360)
        {{0, 450, 0}, {0, 90, 0}},    {{0, 359.99999f, 0}, {0, 0, 0}},     // never 360
        {{45, 180, 0}, {45, 180, 0}},
    };
    for (const Case& c : cases) {
        Vec3 back = EulerFromQuat(QuatFromEuler(c.in));
        EXPECT_TRUE(Near(back, c.out, 1e-2f)) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
    // Looking straight down: yaw and roll mean the same turn; the rotation survives.
    for (Vec3 e : {Vec3(90, 30, 0), Vec3(-90, 0, 40), Vec3(90, 30, 20)}) {
        // At a pitch of 90 or -90 many yaw and roll pairs give one rotation: {90, 30, 20} equals
        // {90, 10, 0}. The angles need not come back as given, so the rotations are compared
        // instead.
        Quat q = QuatFromEuler(e);
        Vec3 back = EulerFromQuat(q);
        ASSERT_TRUE(Finite(back));
        EXPECT_TRUE(SameRotation(QuatFromEuler(back), q)) << e.x << "," << e.y << "," << e.z;
    }
    // A fixed seed repeats the same 200 samples in every run. Pitch goes beyond 90 degrees, where
    // another triple names the same turn (pitch 180 equals yaw 180 with roll 180), so comparing
    // angles would reject correct results.
    Random r(5);
    for (int i = 0; i < 200; ++i) {
        Vec3 e(r.Range(-180.f, 180.f), r.Range(-360.f, 360.f), r.Range(-360.f, 360.f));
        EXPECT_TRUE(SameRotation(QuatFromEuler(EulerFromQuat(QuatFromEuler(e))), QuatFromEuler(e)));
    }
}

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
    // The parent's scale, rotation and position all differ from the identity, so leaving out a
    // step or applying them in the wrong order moves the children to visibly different places.
    Transform& loco = Make("Loco", nullptr, {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    Transform& cab = Make("Cab", &loco.gameObject(), {0, 1, 1}, {0, 90, 0}, {1, 1, 1});
    Transform& lamp = Make("Lamp", &cab.gameObject(), {0, 0, 1}, {0, 0, 0}, {0.5f, 1, 1});
    // Cab: parent scale 2 then yaw 90 turns (0,1,1) into (2,2,0); +10 on x.
    EXPECT_TRUE(Near(cab.position(), {12, 2, 0}));
    // Lamp: the cab faces backwards (yaw 180 in all), one cab unit = 2 world units.
    EXPECT_TRUE(Near(lamp.position(), {12, 2, -2}));
    EXPECT_TRUE(Near(lamp.forward(), {0, 0, -1}));
    EXPECT_TRUE(SameRotation(lamp.rotation(), QuatFromEuler({0, 180, 0})));
    // Along x the scales multiply as 2 * 1 * 0.5 = 1; y and z keep the loco's 2.
    EXPECT_TRUE(Near(lamp.lossyScale(), {1, 2, 2}));
    EXPECT_TRUE(Near(lamp.eulerAngles(), {0, 180, 0}, 1e-2f));
    // The matrix and position() must agree on where the local origin lies.
    EXPECT_TRUE(Near(Vec3(lamp.localToWorld() * Vec4(0, 0, 0, 1)), lamp.position()));
    // Directions turn with the chain but take neither its scale nor its offset: the loco's scale
    // of 2 does not make this (0,0,-2).
    EXPECT_TRUE(Near(cab.TransformDirection({0, 0, 1}), {0, 0, -1}));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentWritesTheLocalOnes) {
    Transform& parent = Make("P", nullptr, {5, 0, 0}, {0, 90, 0}, {2, 2, 2});
    Transform& child = Make("C", &parent.gameObject(), {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    // Going back through the parent: (5,0,4) minus (5,0,0) is (0,0,4), undoing yaw 90 gives
    // (-4,0,0), and dividing by scale 2 gives (-2,0,0).
    child.setPosition({5, 0, 4});
    EXPECT_TRUE(Near(child.localPosition, {-2, 0, 0}));
    EXPECT_TRUE(Near(child.position(), {5, 0, 4}));
    // The parent already supplies yaw 90, so the local rotation becomes the identity. For a world
    // yaw of 0 below, the local one must cancel the parent's: -90, read back as 270.
    child.setRotation(QuatFromEuler({0, 90, 0}));
    EXPECT_TRUE(SameRotation(child.localRotation, Quat(1, 0, 0, 0)));
    child.setEulerAngles({0, 0, 0});
    EXPECT_TRUE(Near(child.localEulerAngles(), {0, 270, 0}, 1e-2f));
}

TEST_F(TransformTest, PointsRoundTripThroughTheChain) {
    // Uneven scales under rotated children make the chain skew space, so the inverse has to undo
    // the levels in exactly the reverse order. With uniform scales some ordering mistakes would
    // stay hidden.
    Transform& a = Make("A", nullptr, {1, 2, 3}, {10, 20, 30}, {1, 2, 3});
    Transform& b = Make("B", &a.gameObject(), {-4, 0, 2}, {-30, 60, 5}, {0.5f, 0.5f, 2});
    Transform& c = Make("C", &b.gameObject(), {0, 7, 0}, {0, 0, 90}, {1, 1, 1});
    Random r(11);
    for (int i = 0; i < 100; ++i) {
        Vec3 p(r.Range(-50.f, 50.f), r.Range(-50.f, 50.f), r.Range(-50.f, 50.f));
        // Both orders are tried, since the point starts in local space in one and in world space
        // in the other. The tolerance is ten times the usual one because float error grows with
        // coordinates up to 50 and the scales they pass through.
        EXPECT_TRUE(Near(c.InverseTransformPoint(c.TransformPoint(p)), p, 1e-3f));
        EXPECT_TRUE(Near(c.TransformPoint(c.InverseTransformPoint(p)), p, 1e-3f));
        EXPECT_TRUE(Near(Vec3(c.worldToLocal() * c.localToWorld() * Vec4(p, 1)), p, 1e-3f));
    }
    EXPECT_TRUE(Near(c.InverseTransformPoint(c.position()), {0, 0, 0}, 1e-3f));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform& bogie = Make("Bogie", nullptr, {3, 1, 0}, {0, 30, 0}, {1.5f, 1.5f, 1.5f});
    Transform& wagon = Make("Wagon", nullptr, {-2, 0, 5}, {0, -90, 10}, {2, 1, 1});
    // Copied by value: bogie is a live reference, and its readings could no longer serve as the
    // earlier pose once it is reparented.
    const Vec3 pos = bogie.position();
    const Quat rot = bogie.rotation();

    // With true the local values are rewritten to hold the world pose. The wagon's turn and its
    // uneven scale of (2, 1, 1) make all three parts need correction.
    bogie.gameObject().SetParent(&wagon.gameObject(), true);
    EXPECT_EQ(bogie.parent(), &wagon);
    EXPECT_TRUE(Near(bogie.position(), pos, 1e-3f));
    EXPECT_TRUE(SameRotation(bogie.rotation(), rot));
    EXPECT_TRUE(Near(bogie.lossyScale(), {1.5f, 1.5f, 1.5f}, 1e-3f))
        << "it must not grow with its parent";
    EXPECT_EQ(world.Roots(), std::vector<GameObject*>{&wagon.gameObject()});

    // Without a parent, local and world values coincide, so the original scale and rotation must
    // reappear in the local fields.
    bogie.gameObject().SetParent(nullptr, true);
    EXPECT_TRUE(Near(bogie.position(), pos, 1e-3f));
    EXPECT_TRUE(Near(bogie.localScale, {1.5f, 1.5f, 1.5f}, 1e-3f));
    EXPECT_TRUE(SameRotation(bogie.localRotation, rot));

    const Vec3 local = bogie.localPosition;
    // With false the local numbers stay as they are and the object moves in the world, to where
    // the wagon maps that same local point.
    bogie.gameObject().SetParent(&wagon.gameObject(), false);
    EXPECT_TRUE(Near(bogie.localPosition, local));
    EXPECT_TRUE(Near(bogie.position(), wagon.TransformPoint(local)));
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B", a);
    GameObject* c = world.CreateObject("C", b);
    // A is already an ancestor of C, so this would close a loop with no root. Both refused calls
    // must leave the hierarchy untouched: A stays a root and the path stays A/B/C.
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->Path(), "A/B/C");
    EXPECT_EQ(world.Roots(), std::vector<GameObject*>{a});
}

TEST_F(TransformTest, SetParentUnderAnInactiveParentDeactivates) {
    GameObject* hidden = world.CreateObject("Hidden");
    hidden->SetActive(false);
    GameObject* o = world.CreateObject("O");
    o->SetParent(hidden);
    EXPECT_FALSE(o->activeInHierarchy());
    // The object's own flag is separate from the state it inherits, which is why leaving the
    // hidden parent is enough to make it active again.
    EXPECT_TRUE(o->activeSelf());
    o->SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    // The parent's yaw, roll and uneven scale make sure LookAt converts its world-space aim into a
    // local rotation; writing the aim straight into the local one would miss.
    Transform& parent = Make("P", nullptr, {0, 0, 0}, {0, 45, 20}, {1, 2, 1});
    Transform& cam = Make("Cam", &parent.gameObject(), {1, 1, 1}, {0, 0, 0}, {1, 1, 1});
    const Vec3 at = cam.position();
    // The last two targets lie straight above and below, where forward is parallel to world up and
    // no upright direction can be derived. There up() is only required to be finite.
    for (Vec3 target : {Vec3(10, 0, 0), Vec3(-3, 5, 7), at + Vec3(0, 5, 0), at - Vec3(0, 5, 0)}) {
        cam.LookAt(target);
        const Vec3 want = glm::normalize(target - cam.position());
        EXPECT_TRUE(Near(cam.forward(), want, 1e-3f))
            << target.x << "," << target.y << "," << target.z;
        EXPECT_TRUE(Finite(cam.up()));
    }
    // Level targets keep the camera upright.
    cam.LookAt(cam.position() + Vec3(1, 0, 0));
    EXPECT_TRUE(Near(cam.up(), {0, 1, 0}, 1e-3f));
    EXPECT_TRUE(Near(cam.right(), {0, 0, -1}, 1e-3f));
    // Looking at itself changes nothing.
    const Quat before = cam.rotation();
    cam.LookAt(cam.position());
    EXPECT_TRUE(SameRotation(cam.rotation(), before));
}

TEST_F(TransformTest, TranslateAndRotateInLocalOrWorldSpace) {
    Transform& t = Make("T", nullptr, {0, 0, 0}, {0, 90, 0}, {1, 1, 1});
    t.Translate({0, 0, 1});  // along its own forward, which is world right
    EXPECT_TRUE(Near(t.position(), {1, 0, 0}));
    // The true flag adds the offset along the world axes, ignoring the object's yaw, so z rises by
    // 1 and x stays at 1.
    t.Translate({0, 0, 1}, true);
    EXPECT_TRUE(Near(t.position(), {1, 0, 1}));
    t.Rotate({90, 0, 0});  // its own pitch: nose down
    EXPECT_TRUE(Near(t.forward(), {0, -1, 0}));
    // Resets the pitch left by the previous Rotate, so the world-space turn starts again from
    // forward (1,0,0).
    t.setLocalEulerAngles({0, 90, 0});
    t.Rotate({90, 0, 0}, true);  // about the world X axis: forward (1,0,0) stays
    EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
}

TEST_F(TransformTest, ZeroScaleParentNeverPoisonsTheChild) {
    // Popups shrink their panel to zero to hide it; a child placed meanwhile
    // must keep finite values and come back where it was put.
    Transform& panel = Make("Panel", nullptr, {2, 0, 0}, {0, 0, 0}, {0, 0, 0});
    Transform& icon = Make("Icon", &panel.gameObject(), {1, 1, 0}, {0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Near(icon.position(), {2, 0, 0}));
    // No local position under a zero scale can reach (5,5,5), and dividing by that scale would
    // give infinity or NaN. A stored non-finite value would outlast the moment the panel grows
    // back.
    icon.setPosition({5, 5, 5});
    EXPECT_TRUE(Finite(icon.localPosition));
    EXPECT_TRUE(Finite(icon.InverseTransformPoint({1, 2, 3})));
    // Leaving the panel while keeping the world pose is the other route by which the zero scale
    // could get into the icon's own fields.
    icon.gameObject().SetParent(nullptr, true);
    EXPECT_TRUE(Finite(icon.localPosition));
    EXPECT_TRUE(Finite(icon.localScale));
    panel.localScale = {1, 1, 1};
    icon.gameObject().SetParent(&panel.gameObject(), false);
    EXPECT_TRUE(Finite(icon.position()));
}

}  // namespace
}  // namespace kv
