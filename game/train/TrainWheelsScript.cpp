// Wheel drag: the train's brake and parking brake.
//
// Each frame every wheel body gets its linear drag from the run state: none
// while driving, building towards 3 while this train's brake is on, and 50
// (held still) while the run is not being driven. Outside a gameplay scene
// (no run controller: the garage turntable) a little drag keeps trains calm.
// It never applies torque; the train does that.

#include "game/train/TrainWheelsScript.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

void TrainWheelsScript::OnCreate() {
    if (kv::Rigidbody* body = GetComponent<kv::Rigidbody>()) body->maxAngularVelocity = 50;
}

void TrainWheelsScript::Step() {
    kv::Rigidbody* body = GetComponent<kv::Rigidbody>();
    if (!body) return;
    if (!GamePlayManager::Instance()) {
        body->drag = 0.1f;
        return;
    }
    switch (GlobalVariables::mGameState) {
        case eGAME_STATE::InitialDelay:
        case eGAME_STATE::Station:
        case eGAME_STATE::LevelComplete:
        case eGAME_STATE::LevelFailed:
            body->drag = 50;
            return;
        default:
            break;
    }
    const TrainMovementScript* train = gameObject().GetComponentInParent<TrainMovementScript>();
    const bool braking = train && train->getBreak();
    if (braking) {
        const float t = kv::Clamp01(static_cast<float>(kv::Time::deltaTime()) * f_DragSpeed);
        body->drag = kv::Lerp(body->drag, 3.f, t);
    } else {
        body->drag = 0;
    }
}

KV_REGISTER_COMPONENT(TrainWheelsScript) {
    t.Field("IsLeftWheel", &TrainWheelsScript::IsLeftWheel);
    t.Field("f_DragSpeed", &TrainWheelsScript::f_DragSpeed);
}

}  // namespace kovalane
