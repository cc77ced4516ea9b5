#pragma once
// Small driving scenes built in code: a run controller without a HUD, trains
// of free wheel bodies (no gravity, so a test sets their velocity and reads
// what the train makes of it) or of railed bodies on a straight line, and a
// stand-in for the engine's trigger handler.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RailTrack.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/LevelData.h"
#include "game/run/LevelEnabler.h"
#include "game/train/TrainMovementScript.h"
#include "game/train/TrainWheelsScript.h"
#include "support/EngineHarness.h"
#include "support/LogSearch.h"
#include "support/MakeComponent.h"

namespace kovalane::testing {

using kv::testing::EngineHarness;
using kv::testing::LogCountSince;
using kv::testing::LogHasSince;
using kv::testing::Make;

/// Stands in for the engine's trigger handler: the train reads and clears its
/// station flag and calls DisableCollider by name.
class StationZoneProbe : public kv::Component {
public:
    bool mb_IsStationTriggered = false;
    int disabled = 0;
    void DisableCollider() { ++disabled; }
};

inline const bool kStationZoneProbeRegistered = [] {
    return kv::RegisterType<StationZoneProbe>(
        "StationZoneProbe", [](kv::TypeBuilder<StationZoneProbe>& t) {
            t.Field("mb_IsStationTriggered", &StationZoneProbe::mb_IsStationTriggered);
            t.Method("DisableCollider", &StationZoneProbe::DisableCollider);
        });
}();

inline GamePlayManager* MakeRunController(EngineHarness& h,
                                          const std::function<void(GamePlayManager&)>& setup = {}) {
    return Make<GamePlayManager>(h, "GamePlayManager", setup);
}

/// A straight line of `length` metres along +Z from the origin.
inline kv::RailTrack* MakeStraightLine(EngineHarness& h, int length) {
    auto* track = h.Make("Line")->AddComponent<kv::RailTrack>();
    std::string error;
    std::vector<std::string> errors;
    EXPECT_TRUE(track->SetLayout(
        kv::Value::ParseJson(
            R"({"start":[0,0,0],"heading":0,"pieces":[{"kind":"straight","length":)" +
                std::to_string(length) + "}]}",
            &error),
        &errors))
        << error;
    return track;
}

inline kv::Slider* MakeSlider(EngineHarness& h, const std::string& name, float min, float max) {
    return Make<kv::Slider>(h, name, [&](kv::Slider& s) {
        s.minValue = min;
        s.maxValue = max;
    });
}

struct FreeTrain {
    TrainMovementScript* train = nullptr;
    kv::Rigidbody* engine = nullptr;
    std::vector<kv::Rigidbody*> wheels;

    /// Every wheel at this velocity along z (the first one is the speed probe).
    void SetSpeed(float metresPerSecond) const {
        for (kv::Rigidbody* w : wheels) w->setVelocity(kv::Vec3(0, 0, metresPerSecond));
    }
};

/// A train whose wheel bodies fly freely without gravity: their velocity stays
/// what a test sets, and torque shows as spin.
inline FreeTrain MakeFreeTrain(EngineHarness& h, int wheelCount, bool dragScripts = false,
                               const std::function<void(TrainMovementScript&)>& setup = {}) {
    FreeTrain out;
    kv::GameObject* root = h.Make("Train");
    root->SetActive(false);
    root->transform().localPosition = kv::Vec3(0, 50, 0);
    kv::GameObject* engine = h.Make("Engine", root);
    out.engine = engine->AddComponent<kv::Rigidbody>();
    out.engine->useGravity = false;
    for (int i = 0; i < wheelCount; ++i) {
        kv::GameObject* w = h.Make("Wheel_" + std::to_string(i), root);
        w->transform().localPosition = kv::Vec3(0, 0, 2.f * i);
        auto* body = w->AddComponent<kv::Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0;
        body->maxAngularVelocity = 1e6f;
        if (dragScripts) w->AddComponent<TrainWheelsScript>();
        out.wheels.push_back(body);
    }
    out.train = root->AddComponent<TrainMovementScript>();
    out.train->_EngineRigidBody = out.engine;
    for (kv::Rigidbody* b : out.wheels) out.train->_WheelRigidBodys.emplace_back(b);
    out.train->_iConstantForMoveVelocity = 6000;
    out.train->_fMaxSpeedOfTrain = 80;
    if (setup) setup(*out.train);
    root->SetActive(true);
    return out;
}

}  // namespace kovalane::testing
