#pragma once
// A race in miniature: the run controller, the race manager with its
// opponent already found, the brake control, and two trains (the player's
// and the opponent's) each with a race handler on its engine. Volumes,
// signals and obstacles are made as the race scene declares them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GlobalVariables.h"
#include "game/race/TrainCollisionMultiPlayerHandler.h"
#include "game/race/TrainMultiPlayerManager.h"
#include "game/run/GamePlayManager.h"
#include "game/track/TrainSignalHandler.h"
#include "game/track/TriggerPropertiesForTrain.h"
#include "game/train/TrainBreakScript.h"
#include "game/train/TrainMovementScript.h"
#include "support/EngineHarness.h"
#include "support/LogSearch.h"
#include "support/MakeComponent.h"

namespace kovalane::race_testing {

using kv::testing::EngineHarness;
using kv::testing::LogCountSince;
using kv::testing::LogHasSince;
using kv::testing::Make;

struct RaceTrain {
    kv::GameObject* root = nullptr;
    TrainMovementScript* movement = nullptr;
    kv::Rigidbody* engineBody = nullptr;
    TrainCollisionMultiPlayerHandler* handler = nullptr;
};

struct RaceScene {
    EngineHarness h;
    GamePlayManager* gm = nullptr;
    TrainMultiPlayerManager* race = nullptr;
    TrainBreakScript* brake = nullptr;
    RaceTrain player;
    RaceTrain opponent;

    explicit RaceScene(int level = 3) {
        GlobalVariables::isMultiPlayerMode = true;
        gm = Make<GamePlayManager>(h, "GamePlayManager");
        // A manager whose search never finishes by itself: the tests say when
        // the opponent exists.
        race = Make<TrainMultiPlayerManager>(h, "TrainMultiPlayerManager",
                                             [](auto& m) { m.searchingTime = 1 << 20; });
        brake = Make<TrainBreakScript>(h, "Halt");
        player = Train("Player", false);
        opponent = Train("AIPlayer", true);
        h.Frames(1);
        race->CancelInvoke();
        race->inteligenceLevel = level;
        race->isAIEnabled = true;
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    }

    RaceTrain Train(const std::string& name, bool ai) {
        RaceTrain t;
        t.root = h.Make(name);
        t.root->setTag("TrainDriver");
        kv::GameObject* engine = h.Make("Engine", t.root);
        t.engineBody = engine->AddComponent<kv::Rigidbody>();
        t.engineBody->constraints = kv::RigidbodyConstraints::FreezePositionY;
        t.movement = t.root->AddComponent<TrainMovementScript>();
        t.movement->_EngineRigidBody = t.engineBody;
        t.movement->_rigidBodiesToRemoveConsrtrain = {t.engineBody};
        engine->SetActive(false);
        t.handler = engine->AddComponent<TrainCollisionMultiPlayerHandler>();
        t.handler->IsEngine = true;
        t.handler->isAI = ai;
        engine->SetActive(true);
        return t;
    }

    /// A trigger volume of the given kind.
    TriggerPropertiesForTrain* Volume(const std::string& name, eTRIGGER_STATE kind) {
        kv::GameObject* o = h.Make(name);
        o->AddComponent<kv::BoxCollider>()->isTrigger = true;
        auto* data = o->AddComponent<TriggerPropertiesForTrain>();
        data->mTriggerState = kind;
        return data;
    }

    /// A timed race signal: its alert volume carries the signal, red for `hold` seconds.
    TriggerPropertiesForTrain* RaceSignal(float hold) {
        TriggerPropertiesForTrain* alert =
            Volume("AlertVolume", eTRIGGER_STATE::TrainSignalAlertMP);
        auto* signal = alert->gameObject().AddComponent<TrainSignalHandler>();
        signal->mCurrentSignal = e_TRAIN_SIGNAL::Green;
        signal->multiplayerSignalTime = hold;
        return alert;
    }

    static kv::TriggerEvent At(kv::Component* volumePart) {
        kv::TriggerEvent e;
        e.other = &volumePart->gameObject();
        e.collider = volumePart->GetComponent<kv::BoxCollider>();
        return e;
    }

    /// A solid contact with an object of that tag.
    kv::CollisionEvent Hit(const std::string& tag, kv::Vec3 at = {0, 1, 100}) {
        kv::GameObject* o = h.Make(tag + "Object");
        o->setTag(tag);
        auto* box = o->AddComponent<kv::BoxCollider>();
        kv::CollisionEvent e;
        e.other = o;
        e.collider = box;
        e.otherTag = tag;
        e.contactPoints = {at};
        return e;
    }
};

}  // namespace kovalane::race_testing
