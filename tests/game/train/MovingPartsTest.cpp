// The train's moving parts: wheels that roll at the car's own rate, door
// leaves that open at a stop and are never open on a moving train, and the
// steam engine's bounded, repeatable smoke.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DriveFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/train/DoorSlide.h"
#include "game/train/SteamSmoke.h"
#include "game/train/WheelSpin.h"

namespace kovalane::testing {
namespace {

constexpr float kTurn = 6.2831853f;

float Wrap(float a) {
    a = std::fmod(a, kTurn);
    return a < 0 ? a + kTurn : a;
}

// A car flying freely without gravity at a set velocity, heading `yaw`
// degrees, with one wheel under a bogie.
struct RollingCar {
    kv::Rigidbody* body = nullptr;
    WheelSpin* wheel = nullptr;
    kv::Transform* rod = nullptr;
};

RollingCar MakeRollingCar(EngineHarness& h, float yaw, float radius) {
    RollingCar c;
    kv::GameObject* car = h.Make("Car");
    car->transform().setLocalEulerAngles(kv::Vec3(0, yaw, 0));
    c.body = car->AddComponent<kv::Rigidbody>();
    c.body->useGravity = false;
    c.body->drag = 0;
    kv::GameObject* bogie = h.Make("Bogie", car);
    kv::GameObject* rod = h.Make("Rod", car);
    rod->transform().localPosition = kv::Vec3(0.9f, 0.8f, 0);
    c.rod = &rod->transform();
    c.wheel = Make<WheelSpin>(
        h, "Wheel",
        [&](WheelSpin& w) {
            w.radius = radius;
            w._CouplingRod = c.rod;
            w.crankRadius = 0.3f;
        },
        bogie);
    return c;
}

struct RollCase {
    const char* what;
    float yaw;
    kv::Vec3 velocity;
    float radius;
    float along;  // the expected speed along the car's heading
};

TEST(WheelSpin, TurnsAtSpeedOverRadiusAheadBackwardsInReverseAndStandsWithTheTrain) {
    const RollCase cases[] = {
        {"ahead", 0, {0, 0, 12}, 0.46f, 12},
        {"backing", 0, {0, 0, -3}, 0.46f, -3},
        {"standing", 0, {0, 0, 0}, 0.46f, 0},
        {"big driver turns slower", 0, {0, 0, 12}, 0.85f, 12},
        {"heading east, running east", 90, {8, 0, 0}, 0.5f, 8},
        {"heading east, backing west", 90, {-8, 0, 0}, 0.5f, -8},
    };
    for (const RollCase& rc : cases) {
        SCOPED_TRACE(rc.what);
        EngineHarness h;
        RollingCar car = MakeRollingCar(h, rc.yaw, rc.radius);
        car.body->setVelocity(rc.velocity);
        const int frames = 45;
        h.Frames(frames);
        const float t = frames / 60.f;
        const float expected = Wrap(rc.along / rc.radius * t);
        EXPECT_NEAR(car.wheel->angle(), expected, 2e-3f);
        // The wheel shows it: turned about its own axle by that angle.
        const kv::Quat shown = car.wheel->transform().localRotation;
        const kv::Quat want = glm::angleAxis(expected, kv::Vec3(1, 0, 0));
        EXPECT_NEAR(std::abs(glm::dot(shown, want)), 1.f, 1e-4f);
        // The side rod rides the crank pin round the axle without turning.
        const kv::Vec3 rod = car.rod->localPosition;
        EXPECT_NEAR(rod.y, 0.8f - 0.3f * std::sin(expected), 1e-3f);
        EXPECT_NEAR(rod.z, 0.3f * std::cos(expected), 1e-3f);
    }
}

TEST(WheelSpin, AdvanceWrapsAndIgnoresWhatCannotRoll) {
    EXPECT_NEAR(WheelSpin::Advance(6.2f, 1.f, 0.5f, 0.1f), Wrap(6.4f), 1e-5f);
    EXPECT_NEAR(WheelSpin::Advance(0.1f, -1.f, 0.5f, 0.1f), Wrap(-0.1f), 1e-5f);
    EXPECT_EQ(WheelSpin::Advance(1.f, 10.f, 0.f, 0.1f), 1.f);  // no radius: nothing rolls
    EXPECT_EQ(WheelSpin::Advance(1.f, NAN, 0.5f, 0.1f), 1.f);
    EXPECT_EQ(WheelSpin::Advance(1.f, 10.f, 0.5f, INFINITY), 1.f);
}

// One compartment's four leaves on the engine of a free train, each with
// its interlock, in the game's station cycle.
class DoorCycle : public ::testing::Test {
protected:
    void SetUp() override {
        gm = MakeRunController(h);
        t = MakeFreeTrain(h, 1, false, [&](TrainMovementScript& train) {
            kv::GameObject* engine = &train._EngineRigidBody.get()->gameObject();
            Doors doors;
            const char* names[] = {"LF", "LB", "RF", "RB"};
            for (int i = 0; i < 4; ++i) {
                kv::GameObject* leaf = h.Make(names[i], engine);
                leaf->SetActive(false);
                leaf->transform().localPosition =
                    kv::Vec3(i < 2 ? -1.5f : 1.5f, 2.2f, i % 2 ? -0.3f : 0.3f);
                slides.push_back(leaf->AddComponent<DoorSlide>());
                leaf->SetActive(true);
            }
            doors._DoorLF = &slides[0]->gameObject();
            doors._DoorLB = &slides[1]->gameObject();
            doors._DoorRF = &slides[2]->gameObject();
            doors._DoorRB = &slides[3]->gameObject();
            train._CompartmentDoors.push_back(doors);
            train._fDoorOpenXVal = 0.06f;
            train._fDoorOpenZVal = 0.6f;
        });
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
        h.Seconds(0.6);  // the scene start opens the platform side (left)
    }
    bool LeftOpen() const { return !slides[0]->IsShut() && !slides[1]->IsShut(); }
    bool AllShut() const {
        for (const DoorSlide* s : slides)
            if (!s->IsShut()) return false;
        return true;
    }
    void Roll(float v) { t.engine->setVelocity(kv::Vec3(0, 0, v)); }

    EngineHarness h;
    GamePlayManager* gm = nullptr;
    FreeTrain t;
    std::vector<DoorSlide*> slides;
};

TEST_F(DoorCycle, OpenAtTheStopShutBeforeDepartureAndNeverOpenWhileMoving) {
    ASSERT_TRUE(LeftOpen());
    EXPECT_TRUE(slides[2]->IsShut() && slides[3]->IsShut());
    // Pulling away with the doors left open (a fly-by that never shut them):
    // the leaves shut themselves as the train gathers speed.
    Roll(3);
    h.Seconds(0.5);
    EXPECT_TRUE(AllShut());
    // Running, an open command is refused by the interlock.
    t.train->OpenDoor();
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        EXPECT_LE(glm::length(slides[0]->transform().localPosition - slides[0]->shutPosition()),
                  0.06f);
    }
    h.Seconds(0.5);
    EXPECT_TRUE(AllShut());
    // The stop: standing, the run controller opens the platform side...
    Roll(0);
    gm->mb_IsStationLeftSide = false;
    gm->OnStationStop();
    h.Seconds(0.6);
    EXPECT_TRUE(!slides[2]->IsShut() && !slides[3]->IsShut());
    EXPECT_TRUE(slides[0]->IsShut() && slides[1]->IsShut());
    EXPECT_NEAR(slides[2]->transform().localPosition.x, 1.5f + 0.06f, 1e-4f);
    EXPECT_NEAR(slides[2]->transform().localPosition.z, 0.3f + 0.6f, 1e-4f);
    // ...and shuts it while still standing, before the run goes on.
    gm->CheckForLevelComplete();
    h.Seconds(0.6);
    EXPECT_TRUE(AllShut());
}

// A steam engine at a throttle and speed, its smoke sampled every frame.
struct SmokeRun {
    std::vector<kv::Vec3> positions;
    int made = 0;
    int mostLive = 0;
};

SmokeRun Smoke(float throttle, float speed, double seconds) {
    EngineHarness h;
    GamePlayManager* gm = MakeRunController(h);
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    FreeTrain t = MakeFreeTrain(h, 1);
    SteamSmoke* smoke = Make<SteamSmoke>(h, "Smoke", {}, &t.engine->gameObject());
    gm->f_DiffInSpeed = throttle;
    SmokeRun run;
    for (int f = 0; f < int(seconds * 60); ++f) {
        t.engine->setVelocity(kv::Vec3(0, 0, speed));
        h.Frames(1);
        run.mostLive = std::max(run.mostLive, smoke->livePuffs());
        for (kv::GameObject* c : smoke->gameObject().children())
            if (c->activeSelf()) run.positions.push_back(c->transform().position());
    }
    run.made = smoke->puffsMade();
    return run;
}

TEST(SteamSmoke, TheSameRunSmokesTheSameWay) {
    const SmokeRun a = Smoke(0.7f, 15, 6), b = Smoke(0.7f, 15, 6);
    ASSERT_GT(a.positions.size(), 0u);
    ASSERT_EQ(a.positions.size(), b.positions.size());
    for (std::size_t i = 0; i < a.positions.size(); ++i)
        ASSERT_EQ(a.positions[i], b.positions[i]) << i;
}

TEST(SteamSmoke, PuffsComeFasterWithThrottleAndSpeedAndNeverOutgrowThePool) {
    const SmokeRun idle = Smoke(0, 0, 10), working = Smoke(1, 0, 10), flat = Smoke(1, 30, 10);
    EXPECT_GT(idle.made, 3);
    EXPECT_GT(working.made, idle.made * 2);
    EXPECT_GE(flat.made, working.made);
    for (const SmokeRun* r : {&idle, &working, &flat})
        EXPECT_LE(r->mostLive, SteamSmoke{}.maxPuffs);
    // Flat out the rate is held to what the pool carries.
    SteamSmoke s;
    EXPECT_FLOAT_EQ(s.PuffRate(1, 1000), float(s.maxPuffs) / s.life);
    EXPECT_FLOAT_EQ(s.PuffRate(-3, NAN), s.idleRate);
}

TEST(SteamSmoke, PuffsRiseGrowAndFadeAndTheEngineLeavesThemBehind) {
    EngineHarness h;
    GamePlayManager* gm = MakeRunController(h);
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    FreeTrain t = MakeFreeTrain(h, 1);
    SteamSmoke* smoke = Make<SteamSmoke>(h, "Smoke", {}, &t.engine->gameObject());
    gm->f_DiffInSpeed = 1;
    t.engine->setVelocity(kv::Vec3(0, 0, 20));
    h.Seconds(1.5);
    const kv::Vec3 chimney = smoke->transform().position();
    int risen = 0;
    float lastScale = 1e9f;
    for (kv::GameObject* c : smoke->gameObject().children()) {
        if (!c->activeSelf()) continue;
        const kv::Vec3 p = c->transform().position();
        EXPECT_GE(p.y, chimney.y);          // none sinks
        EXPECT_LE(p.z, chimney.z + 0.01f);  // behind the chimney that ran on
        EXPECT_GE(c->transform().localScale.x, smoke->size);
        if (p.y > chimney.y + 0.5f) ++risen;
        // Made in order, so each older puff is bigger than the next.
        EXPECT_LT(c->transform().localScale.x, lastScale);
        lastScale = c->transform().localScale.x;
    }
    EXPECT_GE(risen, 3);
}

}  // namespace
}  // namespace kovalane::testing
