// Trains on rails: rolling, coupling, drag, slopes, junctions, derailing,
// and bad numbers from game code.

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "support/LogSearch.h"

namespace kvtest {
namespace {

using kv::Vec3;

// Lays short tracks from JSON, sets trains on them, drives them with torque, gravity or a given
// velocity, and compares the state after a fixed number of steps with numbers worked out by hand.
// The expected values take a step as 0.02 s, so 50 steps make one second. Tracks, trains and loose
// bodies share the fixture's world. Tests that give a train a speed run one step first, so that
// its wheels have taken to the rail before the velocity goes in. JunctionTest adds two routes to
// choose between, and tables of cases drive the drag, route and bad-number tests.
constexpr float kG = 9.81f;
// A deceleration in m/s², not a force: 0.002 * 9.81 = 0.0196, the same whatever the train weighs,
// so it can be subtracted straight from the expected accelerations.
constexpr float kRollingResistance = 0.002f * kG;

class RailTest : public PhysicsTest {};

// 100 steps are 2 s. With 200 kg on a 0.5 m wheel the rim pushes with 200 N against 300 kg of mass
// and spin together, so the expected speed is (0.667 - 0.020) * 2 = 1.29 m/s.
TEST_F(RailTest, TorqueSpinsTheWheelAndRollingTurnsSpinIntoSpeed) {
    Track("Line", R"([{"kind":"straight","length":500}])");
    Train t = MakeTrain("T", Vec3(0, 0, 10), 1, 5, 0.5f, 200);
    for (int i = 0; i < 100; ++i) {
        t.bodies[0]->AddRelativeTorque(Vec3(100, 0, 0));
        Step();
    }
    ASSERT_TRUE(t.wheels[0]->IsOnRail());
    const float v = t.bodies[0]->railSpeed();
    // F = torque/r against m + I/r^2 with I = m r^2 / 2: a = 100/0.5 / 300.
    EXPECT_NEAR(v, (200.f / 300.f - kRollingResistance) * 2, 0.03f);
    EXPECT_NEAR(t.wheels[0]->spin() * 0.5f, v, 0.02f);  // rolling, not slipping
    // The track starts at z 0 and runs along +z, so position and distance rolled differ by just
    // the starting 10 m.
    EXPECT_NEAR(t.bodies[0]->transform().localPosition.z, 10 + t.wheels[0]->distanceTravelled(),
                1e-3f);
    EXPECT_NEAR(t.bodies[0]->velocity().z, v, 1e-4f);
    EXPECT_NEAR(t.bodies[0]->angularVelocity().x, t.wheels[0]->spin(), 1e-4f);
}

// A torque of 5000 at 0.5 m asks for 10000 N at the rim, while the wheel is pressed down with only
// 200 * 9.81 = 1962 N. Friction therefore sets the acceleration, and the mass cancels out of it:
// mu * g less the rolling resistance, over one second.
TEST_F(RailTest, FrictionLimitsTractionSoAHugeTorqueSpinsTheWheel) {
    Track("Line", R"([{"kind":"straight","length":500}])");
    Train t = MakeTrain("T", Vec3(0, 0, 10), 1, 5, 0.5f, 200);
    // The wheel's inertia is 200 * 0.5² / 2 = 25, so the torque alone could add 5000 / 25 = 200
    // rad/s in the second simulated. The limit is lifted well above that so friction, not the cap
    // on spin, decides the outcome.
    t.bodies[0]->maxAngularVelocity = 1000;
    for (int i = 0; i < 50; ++i) {
        t.bodies[0]->AddRelativeTorque(Vec3(5000, 0, 0));
        Step();
    }
    const float v = t.bodies[0]->railSpeed();
    const float mu = t.wheels[0]->friction;
    EXPECT_NEAR(v, (mu * kG - kRollingResistance) * 1.0f, 0.05f);
    // Rim speed far above travel speed is what tells slipping from the rolling case, where the two
    // agree.
    EXPECT_GT(t.wheels[0]->spin() * 0.5f, 5 * v);
}

TEST_F(RailTest, CoupledBodiesShareOneSpeedAndKeepTheirSpacingThroughCurves) {
    Track("Line", R"([{"kind":"straight","length":40},{"kind":"arc","radius":60,"angle":40},
                      {"kind":"scurve","length":30,"offset":5},{"kind":"arc","radius":80,"angle":-60},
                      {"kind":"straight","length":400}])");
    Train t = MakeTrain("T", Vec3(0, 0, 30), 5, 6, 0.4f, 500);
    // Uneven masses and one body without a driving wheel would pull the spacing apart if the
    // bodies were moved one by one instead of as one train.
    t.bodies[2]->mass = 3000;  // a heavy coach in the middle
    // Radius 0 makes this a carried body: it follows the rail but has no wheel to turn torque into
    // push.
    t.wheels[2]->radius = 0;
    for (int i = 0; i < 1000; ++i) {
        for (kv::Rigidbody* b : t.bodies) b->AddRelativeTorque(Vec3(600, 0, 0));
        Step();
        for (std::size_t k = 1; k < t.bodies.size(); ++k) {
            ASSERT_FLOAT_EQ(t.bodies[k]->railSpeed(), t.bodies[0]->railSpeed());
            // Spacing is kept along the rail, but this measures the straight line between bodies.
            // On the 60 m arc, 6 m of rail spans 2 * 60 * sin(0.05) = 5.9975 m, hence a lower
            // bound a little under 6 and an upper one with room for rounding only.
            const float gap = glm::length(t.bodies[k - 1]->transform().position() -
                                          t.bodies[k]->transform().position());
            ASSERT_LE(gap, 6.001f) << "step " << i;
            ASSERT_GE(gap, 5.9f) << "step " << i;  // a chord across these curves is barely shorter
        }
    }
    EXPECT_GT(t.wheels[4]->distanceTravelled(), 100.f);  // the last body made it round every curve
    for (kv::RailWheel* w : t.wheels) EXPECT_TRUE(w->IsOnRail());
}

// The middle body starts facing -z while its neighbours face +z. Torque goes to the front body
// alone, so the positive rail speeds of the others come through the coupling, and a body still
// reversed would show up as a negative speed or a flipped axle.
TEST_F(RailTest, ABodyLaidBackToFrontTurnsRoundAndRunsWithItsTrain) {
    Track("Line", R"([{"kind":"straight","length":500}])");
    Train t = MakeTrain("T", Vec3(0, 0, 100), 3, 5, 0.4f);
    t.bodies[1]->transform().localRotation = kv::LookRotation(Vec3(0, 0, -1));
    for (int i = 0; i < 200; ++i) {
        t.bodies[0]->AddRelativeTorque(Vec3(500, 0, 0));
        Step();
    }
    for (kv::Rigidbody* b : t.bodies) EXPECT_GT(b->railSpeed(), 0.5f);
    // The right axis is the one to check because spin about the axle leaves it alone, whereas
    // forward and up go round with the wheel.
    EXPECT_GT(t.bodies[1]->transform().right().x,
              0.99f);  // axle as its neighbours have it (the wheel spins)
    EXPECT_NEAR(t.bodies[0]->transform().position().z - t.bodies[1]->transform().position().z, 5,
                1e-3f);
}

// One two-body train per case; index k in both arrays is body k.
struct DragCase {
    const char* name;
    float drags[2];
    float masses[2];
    float factor;  // speed kept after one step
};

// Factors follow 1 minus the sum of mass share * min(drag * 0.02, 1). For the heavier body: 3000 /
// 4000 * 0.2 = 0.15, so 0.85 is kept. Drag 500 would give 10 per step but counts as 1, and with
// half the mass that leaves 0.5 rather than a reversed train.
const DragCase kDragCases[] = {
    {"no drag", {0, 0}, {1000, 1000}, 1},
    {"one body of two, equal masses", {10, 0}, {1000, 1000}, 1 - 0.2f / 2},
    {"the heavier body drags", {10, 0}, {3000, 1000}, 1 - 0.2f * 0.75f},
    {"the lighter body drags", {10, 0}, {1000, 3000}, 1 - 0.2f * 0.25f},
    {"drag 50 holds the whole train", {50, 50}, {1000, 1000}, 0},
    {"more than 1/dt is no worse than holding", {500, 0}, {1000, 1000}, 0.5f},
};

TEST_F(RailTest, EveryBodysDragActsOnTheWholeTrainByItsMass) {
    for (const DragCase& c : kDragCases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the last case's track and train must go before the same
        // names are laid again at the same place.
        world.Clear();
        Track("Line", R"([{"kind":"straight","length":500}])");
        Train t = MakeTrain("T", Vec3(0, 0, 100), 2, 5, 0);
        Step();
        for (int k = 0; k < 2; ++k) {
            t.bodies[k]->mass = c.masses[k];
            t.bodies[k]->drag = c.drags[k];
            t.bodies[k]->setVelocity(Vec3(0, 0, 10));
        }
        Step();
        // Resistance comes off before the drag factor, but one step of it is only 0.0004 m/s,
        // inside the tolerance; the factor is what this really measures.
        const float expected = c.factor == 0 ? 0 : (10 - kRollingResistance * 0.02f) * c.factor;
        EXPECT_NEAR(t.bodies[0]->railSpeed(), expected, 1e-3f);
    }
}

// The slope's sine is 0.04994, so gravity pulls with 0.490 m/s² and resistance gives back 0.020.
// After 50 steps, one second, the speed is about -0.470 m/s. The start height of 10 is 0.05 * 200,
// the rail's own height there.
TEST_F(RailTest, SlopeGravityRollsTheTrainDownhill) {
    Track("Hill", R"([{"kind":"straight","length":400,"grade":0.05}])");
    Train t = MakeTrain("T", Vec3(0, 10, 200), 3, 5, 0);  // carried bodies only
    for (int i = 0; i < 50; ++i) Step();
    const float slope = 0.05f / std::sqrt(1 + 0.05f * 0.05f);
    // Facing uphill, so it runs backwards.
    EXPECT_NEAR(t.bodies[0]->railSpeed(), -(kG * slope - kRollingResistance), 0.01f);
    EXPECT_LT(t.bodies[0]->velocity().y, 0);
    // On the rail at its height: 5 cm up per metre.
    const Vec3 p = t.bodies[0]->transform().position();
    EXPECT_NEAR(p.y, 0.05f * p.z, 1e-2f);
}

// Gravity along a 0.001 grade is 0.0098 m/s², half of what rolling resistance can hold. Resistance
// must stop at cancelling the pull: applied in full it would push the train uphill. The comparison
// is exact because even a tiny creep over these 10 s counts as a failure.
TEST_F(RailTest, GentleSlopeDoesNotCreepAStandingTrain) {
    Track("Flat", R"([{"kind":"straight","length":400,"grade":0.001}])");
    Train t = MakeTrain("T", Vec3(0, 0, 200), 3, 5, 0.4f);
    for (int i = 0; i < 500; ++i) Step();
    EXPECT_EQ(t.bodies[0]->railSpeed(), 0.f);
}

// A junction: the common track ends where the straight route and the branch begin.
class JunctionTest : public PhysicsTest {
protected:
    // Both routes begin at (0, 0, 30), the end of the common track. The straight one must be laid
    // before the branch, since the "both open" case expects the first laid to win.
    void SetUp() override {
        Track("Common", R"([{"kind":"straight","length":30}])");
        straight = Track("Straight", R"([{"kind":"straight","length":200}])", Vec3(0, 0, 30), true);
        branch =
            Track("Branch",
                  R"([{"kind":"arc","radius":100,"angle":30},{"kind":"straight","length":200}])",
                  Vec3(0, 0, 30), true);
    }
    // A route is open while the box collider on its track's object is enabled. Pass only the two
    // routes: callers use the result without a null check.
    kv::BoxCollider* Switch(kv::RailTrack* t) {
        return t->gameObject().GetComponent<kv::BoxCollider>();
    }
    kv::RailTrack* straight = nullptr;
    kv::RailTrack* branch = nullptr;
};

// Bounds are inclusive, and staysOnRail is expected of all the wheels, not just the front one.
struct RouteCase {
    const char* name;
    bool straightOn, branchOn;
    bool staysOnRail;
    float minX, maxX;  // where the front body ends up sideways
};

// On the branch, 6 s at 15 m/s take the front body about 80 m past the points: 52 m of arc, which
// moves it 13.4 m sideways, then straight track at 30 degrees, for roughly 27 m in all. The
// derailed case leaves x wide open because only leaving the rail matters there.
const RouteCase kRoutes[] = {
    {"straight route set", true, false, true, -0.01f, 0.01f},
    {"branch set", false, true, true, 20.f, 1000.f},
    {"both open: the first laid wins", true, true, true, -0.01f, 0.01f},
    {"neither open: derails", false, false, false, -1000.f, 1000.f},
};

TEST_F(JunctionTest, WheelsFollowTheRouteWhoseColliderIsOn) {
    for (const RouteCase& c : kRoutes) {
        SCOPED_TRACE(c.name);
        Switch(straight)->setEnabled(c.straightOn);
        Switch(branch)->setEnabled(c.branchOn);
        Train t = MakeTrain(std::string("T") + c.name, Vec3(0, 0, 20), 3, 5, 0);
        Step();
        for (kv::Rigidbody* b : t.bodies) b->setVelocity(Vec3(0, 0, 15));
        for (int i = 0; i < 300; ++i) Step();
        for (kv::RailWheel* w : t.wheels) EXPECT_EQ(w->IsOnRail(), c.staysOnRail);
        const Vec3 p = t.bodies[0]->transform().position();
        EXPECT_GE(p.x, c.minX);
        EXPECT_LE(p.x, c.maxX);
        // The next case builds its train on the same spot, so this one has to be gone first; the
        // step lets the removal go through before that.
        world.Destroy(t.root);
        Step();
    }
}

TEST_F(JunctionTest, SwitchingThePointsUnderATrainOnlyMattersAtTheNextEnd) {
    Switch(branch)->setEnabled(false);
    Train t = MakeTrain("T", Vec3(0, 0, 20), 4, 5, 0);
    Step();
    for (kv::Rigidbody* b : t.bodies) b->setVelocity(Vec3(0, 0, 5));
    // The front bodies are past the points when they switch; the back ones take the branch.
    for (int i = 0; i < 60; ++i) Step();  // front at about z 26
    for (int i = 0; i < 60; ++i) Step();  // front at about z 32, past the points
    // The bodies are now near z 32, 27, 22 and 17, so only the front one has passed the points at
    // 30. No step runs between these two lines, so no wheel moves while neither route is open.
    Switch(straight)->setEnabled(false);
    Switch(branch)->setEnabled(true);
    for (int i = 0; i < 400; ++i) Step();
    EXPECT_NEAR(t.bodies[0]->transform().position().x, 0, 1e-3f);
    // The last body has 13 m to go to the points and covers nearly 40 m in these 8 s, so it ends
    // about 26 m round the 100 m arc, more than 3 m to the side.
    EXPECT_GT(t.bodies[3]->transform().position().x, 1.f);
    EXPECT_TRUE(t.wheels[3]->IsOnRail());
}

// Going out for 4 s at 10 m/s brings the rear body some 25 m onto the branch, about 3 m sideways.
// The same time in reverse takes both bodies back over the points.
TEST_F(JunctionTest, BackingOffEitherRouteReturnsOntoTheCommonTrack) {
    Switch(straight)->setEnabled(false);
    Train t = MakeTrain("T", Vec3(0, 0, 20), 2, 5, 0);
    Step();
    for (kv::Rigidbody* b : t.bodies) b->setVelocity(Vec3(0, 0, 10));
    for (int i = 0; i < 200; ++i) Step();
    ASSERT_GT(t.bodies[1]->transform().position().x, 1.f);  // well onto the branch
    // Velocity is a world vector along the rail at each body, so negating it reverses the travel
    // even where the bodies point in different directions on the arc.
    for (kv::Rigidbody* b : t.bodies) b->setVelocity(-b->velocity());
    for (int i = 0; i < 200; ++i) Step();
    for (kv::RailWheel* w : t.wheels) EXPECT_TRUE(w->IsOnRail());
    EXPECT_NEAR(t.bodies[1]->transform().position().x, 0, 1e-3f);
    EXPECT_LT(t.bodies[1]->transform().position().z, 30.f);
}

TEST_F(RailTest, RunningOffTheEndFreesTheTrainWhichDropsSlidesAndSettles) {
    Track("Stub", R"([{"kind":"straight","length":40}])", Vec3(0, 2, 0));
    Train t = MakeTrain("T", Vec3(0, 3, 30), 3, 4, 0);
    for (kv::RailWheel* w : t.wheels) w->height = 1;  // boxes 2 high stand on the rail
    Step();
    for (kv::Rigidbody* b : t.bodies) {
        b->setVelocity(Vec3(0, 0, 12));
        b->angularDrag = 0.5f;
    }
    // In 70 steps a body covers at most 16.8 m. The front one, from z 30, runs past the end at 40,
    // but the last, from z 22, would still be short of it. That it is off the rail too shows that
    // the train is freed as a whole.
    for (int i = 0; i < 70; ++i) Step();
    for (kv::Rigidbody* b : t.bodies) EXPECT_FALSE(b->IsOnRail());
    for (int i = 0; i < 1000; ++i) Step();
    for (kv::Rigidbody* b : t.bodies) {
        EXPECT_LT(glm::length(b->velocity()), 1e-3f);  // settled
        // Dropped onto the ground half a metre below the rail head, and lies on it.
        EXPECT_NEAR(b->transform().position().y, 1.5f + 1, 0.05f);
    }
    EXPECT_GT(t.bodies[0]->transform().position().z, 42.f);  // it slid on past the end
}

TEST_F(RailTest, FreeBodyDroppedOnAnEdgeTipsOverAndComesToRest) {
    kv::GameObject* crate = world.CreateObject("Crate");
    crate->transform().localPosition = Vec3(0, 3, 0);
    crate->transform().setLocalEulerAngles(Vec3(0, 0, 30));
    crate->AddComponent<kv::Rigidbody>()->mass = 50;
    crate->AddComponent<kv::BoxCollider>()->size = Vec3(1, 1, 1);
    for (int i = 0; i < 1000; ++i) Step();
    auto* body = crate->GetComponent<kv::Rigidbody>();
    EXPECT_LT(glm::length(body->velocity()), 1e-3f);
    const Vec3 up = crate->transform().up();
    // Lies on a face: one of its axes is close to vertical again.
    const float upright = std::max({std::fabs(up.y), std::fabs(crate->transform().right().y),
                                    std::fabs(crate->transform().forward().y)});
    EXPECT_GT(upright, 0.95f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.08f);
}

// On this grade a free train would reach nearly 1 m/s in the 2 s simulated. In both trains the
// speed is read from the body that is not held, so a zero shows that one frozen or kinematic body
// stops everything coupled to it.
TEST_F(RailTest, ConstraintsHoldOrRelease) {
    Track("Line", R"([{"kind":"straight","length":500,"grade":0.05}])");
    Train held = MakeTrain("Held", Vec3(0, 5, 100), 2, 5, 0);
    held.bodies[1]->constraints = kv::RigidbodyConstraints::FreezeAll;
    Train kin = MakeTrain("Kinematic", Vec3(0, 15, 300), 2, 5, 0);
    kin.bodies[0]->isKinematic = true;
    for (int i = 0; i < 100; ++i) Step();
    EXPECT_EQ(held.bodies[0]->railSpeed(), 0.f);
    EXPECT_EQ(kin.bodies[1]->railSpeed(), 0.f);
    // A free body with its height frozen ignores gravity but keeps moving sideways.
    kv::GameObject* puck = world.CreateObject("Puck");
    puck->transform().localPosition = Vec3(50, 4, 0);
    auto* b = puck->AddComponent<kv::Rigidbody>();
    b->constraints = kv::RigidbodyConstraints::FreezePositionY;
    // The upward 3 m/s must be ignored along with gravity, while the 1 m/s sideways carries the
    // puck from x 50 to 51 in one second.
    b->setVelocity(Vec3(1, 3, 0));
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_NEAR(puck->transform().position().y, 4, 1e-4f);
    EXPECT_NEAR(puck->transform().position().x, 51, 1e-2f);
}

TEST_F(RailTest, DerailFreesTheWholeTrainAndRerailPutsItBack) {
    Track("Line", R"([{"kind":"straight","length":500}])");
    Train t = MakeTrain("T", Vec3(0, 0, 100), 3, 5, 0.4f);
    Step();
    // One wheel's call frees all three bodies at the next step. Rerailing below goes wheel by
    // wheel.
    t.wheels[1]->Derail();
    Step();
    for (kv::RailWheel* w : t.wheels) EXPECT_FALSE(w->IsOnRail());
    for (int i = 0; i < 50; ++i) Step();
    for (kv::RailWheel* w : t.wheels) w->Rerail();
    Step();
    for (kv::RailWheel* w : t.wheels) EXPECT_TRUE(w->IsOnRail());
    // Switching a wheel off is the same as leaving the rail, for that body.
    t.wheels[0]->setEnabled(false);
    Step();
    // Unlike Derail, a disabled wheel takes only its own body off; the neighbour stays on the
    // rail.
    EXPECT_FALSE(t.bodies[0]->IsOnRail());
    EXPECT_TRUE(t.bodies[1]->IsOnRail());
}

// A plain function pointer, so the lambdas in the table cannot capture; they reach kNaN and kInf
// because those are at namespace scope.
struct BadInput {
    const char* name;
    void (*apply)(kv::Rigidbody*);
};

const float kNaN = std::nanf("");
const float kInf = std::numeric_limits<float>::infinity();
const BadInput kBadInputs[] = {
    {"NaN torque", [](kv::Rigidbody* b) { b->AddRelativeTorque(Vec3(kNaN, 0, 0)); }},
    {"infinite world torque", [](kv::Rigidbody* b) { b->AddTorque(Vec3(0, 0, -kInf)); }},
    {"NaN force", [](kv::Rigidbody* b) { b->AddForce(Vec3(0, kNaN, 0)); }},
    {"infinite relative force", [](kv::Rigidbody* b) { b->AddRelativeForce(Vec3(kInf, 0, 0)); }},
    {"NaN velocity", [](kv::Rigidbody* b) { b->setVelocity(Vec3(kNaN)); }},
    {"infinite spin", [](kv::Rigidbody* b) { b->setAngularVelocity(Vec3(kInf, 0, 0)); }},
};

// The front body and the loose crate each get 3 * 6 = 18 bad inputs, yet only two log lines may
// appear, one per body. The second train body is never fed a bad number but is checked as well,
// because the shared train speed would carry a NaN over to it.
TEST_F(RailTest, NonFiniteTorqueForceOrVelocityIsDroppedWithOneLogLinePerBody) {
    Track("Line", R"([{"kind":"straight","length":500}])");
    Train t = MakeTrain("T", Vec3(0, 0, 100), 2, 5, 0.4f);
    kv::GameObject* crate = world.CreateObject("Crate");
    auto* loose = crate->AddComponent<kv::Rigidbody>();
    Step();
    const std::size_t before = kv::Log::TotalLines();
    for (int round = 0; round < 3; ++round)
        for (const BadInput& bad : kBadInputs) {
            bad.apply(t.bodies[0]);
            bad.apply(loose);
            t.bodies[0]->AddRelativeTorque(Vec3(50, 0, 0));  // good input still counts
            Step();
        }
    EXPECT_EQ(kv::testing::LogCountSince(before, "dropped a non-finite"), 2);
    for (kv::Rigidbody* b : {t.bodies[0], t.bodies[1], loose}) {
        const Vec3 p = b->transform().position(), v = b->velocity(), w = b->angularVelocity();
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(p[i]));
            EXPECT_TRUE(std::isfinite(v[i]));
            EXPECT_TRUE(std::isfinite(w[i]));
        }
    }
    EXPECT_GT(t.bodies[0]->railSpeed(), 0.f);
}

TEST_F(RailTest, TrackThatDoesNotBuildIsLoggedAndCarriesNoWheels) {
    kv::GameObject* o = world.CreateObject("Broken");
    auto* track = o->AddComponent<kv::RailTrack>();
    track->pieces.push_back({});  // a straight of length 0
    kv::RailPiece arc;
    arc.kind = "arc";
    arc.radius = 50;
    arc.angle = 10;
    arc.at = {0, 0, 7};
    track->pieces.push_back(arc);
    // Counted before the first step, so the message is caught whenever the stepping tries to build
    // the track.
    const std::size_t before = kv::Log::TotalLines();
    Train t = MakeTrain("T", Vec3(0, 0, 0), 1, 5, 0);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FALSE(t.wheels[0]->IsOnRail());
    EXPECT_EQ(t.bodies[0]->transform().position(), Vec3(0));  // waits for a rail, does not fall
    std::vector<std::string> lines;
    for (const kv::LogLine& l : kv::Log::LinesSince(before))
        if (l.text.find("track does not build") != std::string::npos) lines.push_back(l.text);
    ASSERT_EQ(lines.size(), 1u);  // logged once, not every step
    EXPECT_NE(lines[0].find("piece 0 (straight): length must be above 0"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("Broken"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace kvtest
