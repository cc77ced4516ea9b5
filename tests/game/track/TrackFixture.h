#pragma once
// Small track scenes built in code: a run controller without a HUD, the
// engine's and a coach's trigger handlers, and trigger volumes as the
// scene files declare them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/track/TriggerPropertiesForTrain.h"
#include "support/EngineHarness.h"
#include "support/LogSearch.h"
#include "support/MakeComponent.h"

namespace kovalane::track_testing {

using kv::testing::EngineHarness;
using kv::testing::LogHasSince;
using kv::testing::Make;

struct TrackScene {
    EngineHarness h;
    GamePlayManager* gm = nullptr;
    TrainCollisionHandler* engine = nullptr;
    TrainCollisionHandler* coach = nullptr;

    TrackScene() {
        gm = Make<GamePlayManager>(h, "GamePlayManager");
        kv::GameObject* train = h.Make("Player-0");
        train->setTag("TrainDriver");
        engine = Make<TrainCollisionHandler>(
            h, "Engine", [](auto& c) { c.IsEngine = true; }, train);
        coach = Make<TrainCollisionHandler>(h, "Coach_1", {}, train);
        h.Frames(1);  // both handlers start
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    }

    /// A trigger volume of the given kind, optionally under `parent`.
    TriggerPropertiesForTrain* Volume(const std::string& name, eTRIGGER_STATE kind,
                                      kv::GameObject* parent = nullptr) {
        kv::GameObject* o = h.Make(name, parent);
        o->AddComponent<kv::BoxCollider>()->isTrigger = true;
        auto* data = o->AddComponent<TriggerPropertiesForTrain>();
        data->mTriggerState = kind;
        return data;
    }

    static kv::TriggerEvent At(kv::Component* volumePart) {
        kv::TriggerEvent e;
        e.other = &volumePart->gameObject();
        e.collider = volumePart->GetComponent<kv::BoxCollider>();
        return e;
    }
    static kv::BoxCollider* Box(kv::Component* c) { return c->GetComponent<kv::BoxCollider>(); }
};

}  // namespace kovalane::track_testing
