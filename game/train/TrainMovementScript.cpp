// The drivable train.
//
// What it is for: every frame, late (after the run controller has read the
// throttle slider), it turns the published throttle and brake into torque on
// the wheel bodies, measures the speed in speed units and spots a station stop.
// The one decision to know: the train never sets a position or a velocity; the
// physics rolls the wheels, so braking is drag on the wheels (TrainWheelsScript)
// plus a small reverse torque here, and parking is drag 50.
// What it never does: it never judges over-speed (the run controller does),
// and it keeps no pointer to the run controller across frames.

#include "game/train/TrainMovementScript.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"
#include "game/race/TrainCollisionMultiPlayerHandler.h"
#include "game/rewards/SoundController.h"
#include "game/run/GamePlayManager.h"
#include "game/run/LevelEnabler.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/train/internal/ForeignFields.h"

namespace kovalane {

namespace {
// The world is measured in metres: the readout and the stored distance are
// real kilometres of it.
constexpr float kMetresPerKm = 1000.f;
}  // namespace

namespace {
kv::LazyInstance<TrainMovementScript> sInstance;

// The speed readout of a wheel's rim (spin x radius), in the same truncated
// units as the train's speed; a wheel off the rails reads 0.
int RimSpeedUnits(const kv::Rigidbody& wheel) {
    const kv::RailWheel* rail = wheel.GetComponent<kv::RailWheel>();
    if (!rail || !rail->IsOnRail()) return 0;
    const double rim = static_cast<double>(rail->spin()) * rail->radius;
    const double squared = rim * rim;
    return squared >= static_cast<double>(INT_MAX) ? INT_MAX / 5 : static_cast<int>(squared) / 5;
}

bool InState(std::initializer_list<eGAME_STATE> states) {
    return std::find(states.begin(), states.end(), GlobalVariables::mGameState) != states.end();
}
}  // namespace

TrainMovementScript* TrainMovementScript::Instance() {
    return sInstance.Get();
}
void TrainMovementScript::SetInstance(TrainMovementScript* train) {
    sInstance.Set(train);
}

bool TrainMovementScript::IsAITrain() const {
    const auto* race = gameObject().GetComponent<TrainCollisionMultiPlayerHandler>();
    // The race handler sits on the engine, which owns the colliders.
    if (!race)
        if (const kv::Rigidbody* engine = _EngineRigidBody.get())
            race = engine->gameObject().GetComponent<TrainCollisionMultiPlayerHandler>();
    return race && race->isAI;
}

float TrainMovementScript::getSpeed() const {
    GamePlayManager* gm = GamePlayManager::Instance();
    if (!gm) return 0;
    return IsAITrain() ? gm->f_DiffInSpeed_AI : gm->f_DiffInSpeed;
}

bool TrainMovementScript::getBreak() const {
    GamePlayManager* gm = GamePlayManager::Instance();
    if (!gm) return false;
    return IsAITrain() ? gm->mb_IsAIBreak : gm->mb_IsBreak;
}

void TrainMovementScript::ResetSpeedLimiterValues(int SpeedLimit) {
    m_iSpeedLimiterValue = SpeedLimit;
    if (GamePlayManager* gm = GamePlayManager::Instance()) gm->SetSpeedLimit(SpeedLimit);
}

void TrainMovementScript::SetLights(bool isVisible) {
    for (const auto& lamp : _TrainLights)
        if (kv::GameObject* o = lamp.get()) o->SetActive(isVisible);
}

void TrainMovementScript::OpenDoor() {
    MoveDoors(true);
}
void TrainMovementScript::CloseDoor() {
    MoveDoors(false);
}

void TrainMovementScript::MoveDoors(bool open) {
    if (GlobalVariables::isMultiPlayerMode) return;  // race trains keep their doors shut
    if (open)
        if (SoundController* sound = SoundController::Instance()) sound->PlayStationChime();
    GamePlayManager* gm = GamePlayManager::Instance();
    const bool left = gm ? gm->mb_IsStationLeftSide : true;
    // Opening slides a leaf out sideways and along the coach; closing is the
    // same move backwards. Targets are relative to where the leaf stands now.
    const float x = _fDoorOpenXVal;
    const float z = _fDoorOpenZVal;
    const float sideSign = left ? -1.f : 1.f;  // out of the train, towards the platform
    const float openSign = open ? 1.f : -1.f;
    kv::TweenSettings s;
    s.duration = doorOpenTimer;
    s.ease = kv::Ease::Linear;
    s.space = kv::TweenSpace::Local;
    auto slide = [&](const kv::Ref<kv::GameObject>& leaf, float frontSign) {
        kv::GameObject* o = leaf.get();
        if (!o) return;
        const kv::Vec3 p = o->transform().localPosition;
        const kv::Vec3 to = p + kv::Vec3(sideSign * x * openSign, 0, frontSign * z * openSign);
        kv::Tween::MoveTo(o, to, s);
    };
    for (const Doors& d : _CompartmentDoors) {
        if (left) {
            slide(d._DoorLF, +1);
            slide(d._DoorLB, -1);
        } else {
            slide(d._DoorRF, +1);
            slide(d._DoorRB, -1);
        }
    }
}

void TrainMovementScript::OnCollisionDisableLimits() {
    for (const auto& body : _rigidBodiesToRemoveConsrtrain)
        if (kv::Rigidbody* b = body.get()) b->constraints = kv::RigidbodyConstraints::None;
}

void TrainMovementScript::OnStart() {
    // The station stop is read from the engine's collision handler; a template
    // that does not name it gets the one its engine carries.
    kv::Component* handler = _scrEngineColliderScript.get();
    if (!handler || !handler->type() || !handler->type()->FindField("mb_IsStationTriggered"))
        if (kv::Rigidbody* engine = _EngineRigidBody.get())
            if (kv::Component* own = engine->gameObject().GetComponent<TrainCollisionHandler>())
                _scrEngineColliderScript = own;
    SetLights(false);
    OpenDoor();  // a run begins standing at a platform
    ResetSpeedLimiterValues(60);
}

void TrainMovementScript::LateStep() {
    ReportDistance();
    RedefineMaximumLimitOfTrain();
    if (_WheelRigidBodys.empty()) return;  // a train without wheels neither measures nor moves
    if (GlobalVariables::mGameState == eGAME_STATE::InitialDelay) {
        // The fly-by: the train stands still and builds no torque.
        for (const auto& wheel : _WheelRigidBodys) {
            _fTrainMoveVelocity = 0;
            if (kv::Rigidbody* w = wheel.get()) w->AddRelativeTorque(kv::Vec3(0, 0, 0));
        }
        return;
    }
    MeasureSpeed();
    UpdateWheelRigidBodies();
    CheckForStationStop();
}

void TrainMovementScript::ReportDistance() {
    if (GlobalVariables::isMultiPlayerMode) return;
    kv::Rigidbody* engine = _EngineRigidBody.get();
    if (!engine) return;
    const float z = engine->transform().localPosition.z;
    if (z <= 0) return;
    GamePlayManager* gm = GamePlayManager::Instance();
    if (!gm) return;
    gm->InGameDistance = z / kMetresPerKm;
    if (kv::Text* km = gm->_KMText.get()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(gm->InGameDistance));
        km->text = buf;
    }
}

void TrainMovementScript::RedefineMaximumLimitOfTrain() {
    bool halt;
    if (InState({eGAME_STATE::GamePlay, eGAME_STATE::Pause, eGAME_STATE::Instruction}))
        halt = false;
    else if (InState({eGAME_STATE::InitialDelay, eGAME_STATE::LevelComplete,
                      eGAME_STATE::LevelFailed, eGAME_STATE::Station, eGAME_STATE::ExitPopUp,
                      eGAME_STATE::Rate}))
        halt = true;
    else
        return;  // Crash, Share, the race search and None leave the mode as it is
    if (ISKinematic == halt) return;
    ISKinematic = halt;
    if (kv::Rigidbody* engine = _EngineRigidBody.get())
        engine->constraints =
            halt ? kv::RigidbodyConstraints::None : kv::RigidbodyConstraints::FreezePositionY;
}

void TrainMovementScript::MeasureSpeed() {
    kv::Rigidbody* probe = _WheelRigidBodys.front().get();
    if (!probe) return;
    const kv::Vec3 v = probe->velocity();
    const double squared = static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                           static_cast<double>(v.z) * v.z;
    // Truncated toward zero; a value past the int range (a body flung far by a
    // crash) saturates instead of wrapping into a negative speed.
    const int whole = squared >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(squared);
    m_fTrainSpeed = static_cast<float>(whole / 5);
}

void TrainMovementScript::UpdateWheelRigidBodies() {
    if (_WheelRigidBodys.empty() || GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    const float throttle = getSpeed();
    currentMaxSpeed =
        std::clamp(_fMaxSpeedOfTrain * throttle, 0.f, std::max(0.f, _fMaxSpeedOfTrain));
    ISBreak = getBreak();
    const float dt = static_cast<float>(kv::Time::deltaTime());
    const int direction = LevelEnabler::TrainDirection;
    for (const auto& wheel : _WheelRigidBodys) {
        kv::Rigidbody* w = wheel.get();
        if (ISBreak) {
            // The same small backward torque whichever way the train runs:
            // the wheels' drag does the real braking.
            _fTrainMoveVelocity = -5;
            if (w) w->AddRelativeTorque(kv::Vec3(-5, 0, 0));
        } else if (direction == 1) {
            fTrainMaximumTorque = throttle * static_cast<float>(_iConstantForMoveVelocity);
            dragSpeed = m_fTrainSpeed > 40 ? 0.0001f : (m_fTrainSpeed < 5 ? 0.009f : 0.001f);
            _fTrainMoveVelocity =
                kv::Lerp(_fTrainMoveVelocity, fTrainMaximumTorque, kv::Clamp01(dragSpeed * dt));
            if (_fTrainMoveVelocity <= 0) _fTrainMoveVelocity = 0.1f;
            if (m_fTrainSpeed < currentMaxSpeed && w)
                w->AddRelativeTorque(kv::Vec3(_fTrainMoveVelocity * direction, 0, 0));
        } else if (direction == -1) {
            fTrainMaximumTorque = throttle * static_cast<float>(_iConstantForMoveVelocity) * 0.5f;
            if (LevelEnabler::ReverseDone)
                dragSpeed = 10;
            else if (m_fTrainSpeed > 1)
                dragSpeed = 5;
            _fTrainMoveVelocity =
                kv::Lerp(_fTrainMoveVelocity, fTrainMaximumTorque, kv::Clamp01(dragSpeed * dt));
            // Once stopped and backing, it backs at no more than 5 speed units.
            // Backing torque spins the wheels faster than the rails let them
            // grip, and a wheel still spinning ahead of the train goes on
            // pushing it after the torque stops: so the pull also stops once
            // the wheel's rim is at the cap, or a light train overshoots to 6.
            const bool pull = LevelEnabler::ReverseDone
                                  ? m_fTrainSpeed < 5 && (!w || RimSpeedUnits(*w) <= 5)
                                  : m_fTrainSpeed < currentMaxSpeed;
            if (pull && w) w->AddRelativeTorque(kv::Vec3(_fTrainMoveVelocity * direction, 0, 0));
        }
    }
}

void TrainMovementScript::CheckForStationStop() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    if (GlobalVariables::isMultiPlayerMode) return;
    if (m_fTrainSpeed > 0) return;
    kv::Component* handler = _scrEngineColliderScript.get();
    if (!handler || !detail::ReadBoolField(handler, "mb_IsStationTriggered", false)) return;
    kv::Rigidbody* probe = _WheelRigidBodys.empty() ? nullptr : _WheelRigidBodys.front().get();
    // Zero speed units still allow a crawl of up to ~2.2 per second; a stop
    // needs the wheel nearly at rest.
    if (!probe || glm::length(probe->velocity()) > 1.0f) return;
    // Cleared first, so a refused stop is not retried until the next zone.
    detail::WriteBoolField(handler, "mb_IsStationTriggered", false);
    GamePlayManager* gm = GamePlayManager::Instance();
    const bool reversing = gm && gm->isReverse;
    kv::Log::Info(std::string("--OnStationStop.. isReverse") + (reversing ? "True" : "False"));
    if (!gm || gm->isReverse || gm->levelCrashed) return;
    gm->OnStationStop();
    detail::CallMethod(handler, "DisableCollider");
}

KV_REGISTER_COMPONENT(TrainMovementScript) {
    t.Field("_EngineRigidBody", &TrainMovementScript::_EngineRigidBody);
    t.Field("m_iSpeedLimiterValue", &TrainMovementScript::m_iSpeedLimiterValue);
    t.Field("m_fTrainSpeed", &TrainMovementScript::m_fTrainSpeed);
    t.Field("_fTrainMoveVelocity", &TrainMovementScript::_fTrainMoveVelocity);
    t.Field("_iConstantForMoveVelocity", &TrainMovementScript::_iConstantForMoveVelocity);
    t.Field("_WheelRigidBodys", &TrainMovementScript::_WheelRigidBodys);
    t.Field("_fMaxSpeedOfTrain", &TrainMovementScript::_fMaxSpeedOfTrain);
    t.Field("_TrainLights", &TrainMovementScript::_TrainLights);
    t.Field("_LeftSideDoorPoints", &TrainMovementScript::_LeftSideDoorPoints);
    t.Field("_RightSideDoorPoints", &TrainMovementScript::_RightSideDoorPoints);
    t.Field("cameraPositions", &TrainMovementScript::cameraPositions);
    t.Field("ISKinematic", &TrainMovementScript::ISKinematic);
    t.Field("fTrainMaximumTorque", &TrainMovementScript::fTrainMaximumTorque);
    t.Field("ISBreak", &TrainMovementScript::ISBreak);
    t.Field("dragSpeed", &TrainMovementScript::dragSpeed);
    t.Field("currentMaxSpeed", &TrainMovementScript::currentMaxSpeed);
    t.Field("_scrEngineColliderScript", &TrainMovementScript::_scrEngineColliderScript);
    t.Field("_CompartmentDoors", &TrainMovementScript::_CompartmentDoors);
    t.Field("_fDoorOpenXVal", &TrainMovementScript::_fDoorOpenXVal);
    t.Field("_fDoorOpenZVal", &TrainMovementScript::_fDoorOpenZVal);
    t.Field("doorOpenTimer", &TrainMovementScript::doorOpenTimer);
    t.Field("_rigidBodiesToRemoveConsrtrain", &TrainMovementScript::_rigidBodiesToRemoveConsrtrain);
    t.Property("getSpeed", &TrainMovementScript::getSpeed);
    t.Property("getBreak", &TrainMovementScript::getBreak);
    t.Method("ResetSpeedLimiterValues", &TrainMovementScript::ResetSpeedLimiterValues);
    t.Method("SetLights", &TrainMovementScript::SetLights);
    t.Method("OpenDoor", &TrainMovementScript::OpenDoor);
    t.Method("CloseDoor", &TrainMovementScript::CloseDoor);
    t.Method("OnCollisionDisableLimits", &TrainMovementScript::OnCollisionDisableLimits);
    t.Method("RedefineMaximumLimitOfTrain", &TrainMovementScript::RedefineMaximumLimitOfTrain);
    t.Method("UpdateWheelRigidBodies", &TrainMovementScript::UpdateWheelRigidBodies);
    t.Method("CheckForStationStop", &TrainMovementScript::CheckForStationStop);
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
