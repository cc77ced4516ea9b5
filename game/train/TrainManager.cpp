// The train spawner.
//
// What it is for: single-player gameplay scenes do not contain the player's
// train; this builds it from the template of the train chosen in the garage,
// stands it at the start point and wires the run controller and camera rig.
// The one decision to know: templates are prefab ids, so a scene lists seven
// trains without loading seven trains. A chosen number outside the list (a
// stale or tampered profile) builds train 0 with one log line, rather than
// copying a template that does not exist.
// What it never does: place race trains (the race manager does that).

#include "game/train/TrainManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

void TrainManager::OnStart() {
    RequestToInstantiateToFreeMode();
}

void TrainManager::RequestToInstantiateToFreeMode() {
    if (_DiffTrains.empty()) {
        LogWarning("no train templates: the run has no train");
        return;
    }
    int number = GlobalVariables::i_CurrentTrainSelected;
    if (number < 0 || number >= static_cast<int>(_DiffTrains.size())) {
        kv::Log::Warning("train " + std::to_string(number) + " has no template; spawning train 0");
        number = 0;
    }
    std::string error;
    kv::GameObject* train =
        kv::InstantiatePrefab(_DiffTrains[static_cast<std::size_t>(number)], nullptr, &error);
    if (!train) {
        LogWarning("the train template did not build: " + error);
        return;
    }
    _CurrentTrainObject = train;
    train->setName("Player-" + std::to_string(number));
    train->setTag("TrainDriver");  // scenery and pattern volumes react to this tag
    if (kv::Transform* start = _trainPos.get()) {
        train->transform().setPosition(start->position());
        train->transform().setRotation(start->rotation());
    }

    // The run controller wakes first, then gets its train; its first frame
    // step comes after both.
    GamePlayManager* gm = _GamePlayManager.get();
    if (gm) gm->gameObject().SetActive(true);
    TrainMovementScript* movement = train->GetComponent<TrainMovementScript>();
    if (movement) {
        movement->setEnabled(true);
        TrainMovementScript::SetInstance(movement);
        // A template can only point at the engine's object, not at one of its
        // components, so the train learns its engine's trigger handler here;
        // without it no stop in a platform zone would ever count.
        kv::Rigidbody* engine = movement->_EngineRigidBody.get();
        if (!movement->_scrEngineColliderScript.get() && engine)
            movement->_scrEngineColliderScript =
                engine->gameObject().GetComponent<TrainCollisionHandler>();
    }
    if (gm) gm->_trainMovementScript = movement;

    CameraSmoothFollowWithRotation* rig = _smoothFollow.get();
    if (!rig) rig = CameraSmoothFollowWithRotation::Instance();
    if (rig) {
        if (movement) rig->cameraPositions = movement->cameraPositions;
        rig->setEnabled(true);
    }
}

KV_REGISTER_COMPONENT(TrainManager) {
    t.Field("_CurrentTrainObject", &TrainManager::_CurrentTrainObject);
    t.Field("_DiffTrains", &TrainManager::_DiffTrains);
    t.Field("_trainPos", &TrainManager::_trainPos);
    t.Field("_GamePlayManager", &TrainManager::_GamePlayManager);
    t.Field("_smoothFollow", &TrainManager::_smoothFollow);
    t.Method("RequestToInstantiateToFreeMode", &TrainManager::RequestToInstantiateToFreeMode);
}

}  // namespace kovalane
