// Track triggers and collisions.
//
// Every volume along the line carries a TriggerPropertiesForTrain (or, for
// tutorial hints, an InstructionTriggerScript); the engine's handler reads it
// and tells the run controller, the train, the signal or the roadside traffic.
// The one decision to know: only the engine reacts to volumes (coaches pass
// through silently), but every handler crashes the run on an obstacle, and an
// obstacle crashes it once: its collider is off from the first hit on.
// Traffic lives in another part of the game and is reached by registered
// names, so a scene without traffic is simply quiet.
// It never decides rewards or penalties itself: that is the run controller's.

#include "game/track/TrainCollisionHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/camera/TrainStaticCamera.h"
#include "game/core/GlobalVariables.h"
#include "game/rewards/SoundController.h"
#include "game/run/GamePlayManager.h"
#include "game/run/LevelEnabler.h"
#include "game/track/InstructionTriggerScript.h"
#include "game/track/OnTriggerFunctionalities.h"
#include "game/track/TrainSignalHandler.h"
#include "game/track/TriggerPropertiesForTrain.h"
#include "game/track/internal/TrainVolumes.h"
#include "game/train/AIWayPointMovement.h"
#include "game/train/TrainAIEnableOnTrigger.h"
#include "game/train/TrainMovementScript.h"
#include "game/train/TrainWreck.h"

namespace kovalane {

using trackvolumes::ColliderOf;
using trackvolumes::RaiseHint;
using trackvolumes::SignalOf;

kv::Ref<kv::BoxCollider> TrainCollisionHandler::finalStopCol;
kv::Ref<kv::BoxCollider> TrainCollisionHandler::disabledCollider;
kv::Ref<kv::BoxCollider> TrainCollisionHandler::AiMovingTrainCollider;
kv::Ref<kv::BoxCollider> TrainCollisionHandler::overshotStopCol;

namespace {
kv::Ref<TrainCollisionHandler> sMee;

}  // namespace

TrainCollisionHandler* TrainCollisionHandler::mee() {
    return sMee.get();
}

void TrainCollisionHandler::OnStart() {
    // The run controller re-arms the station volume through mee, and only the
    // engine's handler holds it: a coach starting later must not take its place.
    TrainCollisionHandler* current = sMee.get();
    if (IsEngine || !current || !current->IsEngine) sMee = this;
}

void TrainCollisionHandler::OnDestroy() {
    if (sMee.get() == this) sMee = nullptr;
}

void TrainCollisionHandler::OnTriggerEnter(const kv::TriggerEvent& e) {
    if (!IsEngine) return;
    kv::GameObject* volume = e.other.get();
    if (!volume) return;
    GamePlayManager* gm = GamePlayManager::Instance();
    auto* data = volume->GetComponent<TriggerPropertiesForTrain>();
    _TriggerScript = data;
    if (!data) {
        RaiseHint(*volume, e.collider, gm);
        return;
    }

    switch (data->mTriggerState) {
        case eTRIGGER_STATE::SpeedLimiter:
            if (TrainMovementScript* train = TrainMovementScript::Instance())
                train->ResetSpeedLimiterValues(data->SpeedLimit);
            break;
        case eTRIGGER_STATE::Horn:
            if (gm) gm->OnResetHornBool(true);
            break;
        case eTRIGGER_STATE::HornGateClose:
            if (auto* gate = volume->GetComponent<OnTriggerFunctionalities>()) gate->OnTriggered();
            break;
        case eTRIGGER_STATE::DirectionChangeEnable:
            kv::Log::Info("--Triggers.. DirectionChangeEnable:: " + gameObject().name() +
                          " : this");
            if (gm) {
                gm->PathChanger_obj = volume->parent();
                gm->mDirectionToChange =
                    data->mb_IsFakeDirectionAvalaiable ? data->mFakeDirection : data->mDirection;
            }
            break;
        case eTRIGGER_STATE::StationStop:
            _cCollider = ColliderOf(e.collider, volume);
            mb_IsStationTriggered = true;
            break;
        case eTRIGGER_STATE::DirectionChangeDisable:
            if (gm) {
                gm->PathChanger_obj = nullptr;
                // Backing through the end of a zone offers the junction again.
                if (LevelEnabler::TrainDirection == 1)
                    gm->mDirectionToChange = eDIRECTION_TO_CHANGE::None;
                else if (LevelEnabler::TrainDirection == -1)
                    gm->mDirectionToChange = data->mDirection;
            }
            break;
        case eTRIGGER_STATE::AITrainStart:
        case eTRIGGER_STATE::AICarStart:
            if (auto* traffic = volume->GetComponent<TrainAIEnableOnTrigger>())
                traffic->OnTriggerToEnableAIMovement();
            break;
        case eTRIGGER_STATE::TrainSignalAlert:
            if (TrainSignalHandler* signal = SignalOf(*volume)) signal->SetSignalToRed();
            if (auto* box = volume->GetComponent<kv::BoxCollider>()) box->setEnabled(false);
            break;
        case eTRIGGER_STATE::TrainSignalAlertExit:
            if (gm) gm->OnSignalBroke();
            break;
        case eTRIGGER_STATE::LeftTrainStationTrigger:
            if (gm) gm->mb_IsStationLeftSide = true;
            break;
        case eTRIGGER_STATE::RightTrainStationTrigger:
            if (gm) gm->mb_IsStationLeftSide = false;
            break;
        case eTRIGGER_STATE::StaticCameraEntry:
            if (auto* cam = volume->GetComponent<TrainStaticCamera>())
                if (gm) gm->OnStaticCameraEntry(cam->_staticCameraTransform.get());
            break;
        case eTRIGGER_STATE::StaticCameraExit:
            if (gm) gm->OnStaticCameraExit();
            break;
        case eTRIGGER_STATE::TunnelStaticCameraEntry:
            if (gm) gm->OnTunnelEnterTrain(true);
            break;
        case eTRIGGER_STATE::TunnelStaticCameraExit:
            if (gm) gm->OnTunnelEnterTrain(false);
            break;
        default:  // None and the race signals: the race handler answers those
            break;
    }
}

void TrainCollisionHandler::OnTriggerExit(const kv::TriggerEvent& e) {
    if (!IsEngine) return;
    kv::GameObject* volume = e.other.get();
    if (!volume) return;
    auto* data = volume->GetComponent<TriggerPropertiesForTrain>();
    if (!data) return;
    _TriggerScript = data;
    if (data->mTriggerState == eTRIGGER_STATE::StationStop) {
        kv::BoxCollider* left = ColliderOf(e.collider, volume);
        if (left && left == _cCollider.get()) {
            // Driven through without stopping: the zone stays shut until the
            // crash recovery opens it again, or the player reverses (Step).
            // A zone already off is one whose stop was made: nothing to reopen.
            overshotStopCol = left->enabled() ? left : nullptr;
            left->setEnabled(false);
            finalStopCol = left;
            kv::Log::Info("++_cColliderToEnable:OnTriggerExit: " + left->gameObject().name());
            _cCollider = nullptr;
        }
        mb_IsStationTriggered = false;
    } else if (data->mTriggerState == eTRIGGER_STATE::Horn) {
        if (GamePlayManager* gm = GamePlayManager::Instance()) gm->OnResetHornBool(false);
        volume->SetActive(false);
    }
}

void TrainCollisionHandler::OnCollision(const kv::CollisionEvent& e) {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    kv::GameObject* obstacle = e.other.get();
    if (!obstacle || e.otherTag != _sObstacleTag) return;
    kv::BoxCollider* box = ColliderOf(e.collider, obstacle);
    // The engine and a coach can meet the same obstacle in one step; the
    // obstacle's collider is already off after the first, and one crash is enough.
    if (box && !box->enabled()) return;

    if (SoundController* sounds = SoundController::Instance()) sounds->TrainCrash();
    const kv::Vec3 at =
        e.contactPoints.empty() ? obstacle->transform().position() : e.contactPoints.front();
    CreateParticleOnCollision(at);
    // The train leaves the rails and tumbles; a paid continue puts it back
    // (GamePlayManager::PutTheWreckBack).
    if (auto* train = gameObject().GetComponentInParent<TrainMovementScript>())
        TrainWreck::Wreck(train->gameObject(), at);
    if (box) box->setEnabled(false);
    disabledCollider = box;
    kv::Log::Info("--ObstacleName: " + obstacle->name());
    GamePlayManager::normalDirectionDuration = 8;
    if (kv::GameObject* parent = obstacle->parent()) {
        if (AIWayPointMovement* ai = parent->GetComponent<AIWayPointMovement>()) {
            kv::Log::Info("--Hits with Ai Train--");
            AiMovingTrainCollider = box;
            ai->mb_IsStart = false;
            GamePlayManager::normalDirectionDuration = 10;
        }
    }
    lFailCall();
}

// A platform overrun is no dead end: a career level ends only at its last
// station, and with the zone shut for good the only way out would be the
// clock. Setting the train to reverse (the player's own reverse, not the
// crash recovery's backing away) opens the zone again, so backing into the
// platform and stopping there counts.
void TrainCollisionHandler::Step() {
    if (!IsEngine || LevelEnabler::TrainDirection != -1) return;
    kv::BoxCollider* zone = overshotStopCol.get();
    if (!zone || zone->enabled()) return;
    GamePlayManager* gm = GamePlayManager::Instance();
    if (gm && (gm->isReverse || gm->levelCrashed)) return;
    zone->setEnabled(true);
    overshotStopCol = nullptr;
    kv::Log::Info("++StationStop open again for reversing: " + zone->gameObject().name());
}

void TrainCollisionHandler::DisableCollider() {
    if (kv::BoxCollider* c = _cCollider.get()) c->setEnabled(false);
}

void TrainCollisionHandler::EnableCollider() {
    if (kv::BoxCollider* c = _cCollider.get()) c->setEnabled(true);
    kv::Log::Info("++EnableCollider: ");
    if (kv::BoxCollider* c = finalStopCol.get()) {
        kv::Log::Info("++_cColliderToEnable: " + c->gameObject().name());
        c->setEnabled(true);
    }
}

void TrainCollisionHandler::lFailCall() {
    if (GamePlayManager* gm = GamePlayManager::Instance()) gm->OnLevelFailed();
}

void TrainCollisionHandler::CreateParticleOnCollision(kv::Vec3 position) {
    kv::GameObject* original = _Particle.get();
    if (!original) return;
    kv::GameObject* effect = kv::Instantiate(*original, &gameObject());
    if (effect) effect->transform().setPosition(position);
}

KV_REGISTER_COMPONENT(TrainCollisionHandler) {
    t.StaticField("finalStopCol", &TrainCollisionHandler::finalStopCol);
    t.StaticField("disabledCollider", &TrainCollisionHandler::disabledCollider);
    t.StaticField("AiMovingTrainCollider", &TrainCollisionHandler::AiMovingTrainCollider);
    t.StaticField("overshotStopCol", &TrainCollisionHandler::overshotStopCol);
    t.Field("IsEngine", &TrainCollisionHandler::IsEngine);
    t.Field("mb_IsStationTriggered", &TrainCollisionHandler::mb_IsStationTriggered);
    t.Field("_TriggerScript", &TrainCollisionHandler::_TriggerScript);
    t.Field("_cCollider", &TrainCollisionHandler::_cCollider);
    t.Field("_sObstacleTag", &TrainCollisionHandler::_sObstacleTag);
    t.Field("_Particle", &TrainCollisionHandler::_Particle);
    t.Method("DisableCollider", &TrainCollisionHandler::DisableCollider);
    t.Method("EnableCollider", &TrainCollisionHandler::EnableCollider);
    t.Method("lFailCall", &TrainCollisionHandler::lFailCall);
    t.Method("CreateParticleOnCollision", &TrainCollisionHandler::CreateParticleOnCollision);
    t.OnReset([] {
        sMee = nullptr;
        TrainCollisionHandler::overshotStopCol = nullptr;
    });
}

}  // namespace kovalane
