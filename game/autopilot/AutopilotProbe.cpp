#include "game/autopilot/AutopilotProbe.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/core/GlobalVariables.h"
#include "game/track/TriggerPropertiesForTrain.h"

namespace kovalane {

namespace {
eTRIGGER_STATE KindOf(const kv::TriggerEvent& e) {
    kv::GameObject* volume = e.other.get();
    auto* data = volume ? volume->GetComponent<TriggerPropertiesForTrain>() : nullptr;
    return data ? data->mTriggerState : eTRIGGER_STATE::None;
}
}  // namespace

void AutopilotProbe::OnTriggerEnter(const kv::TriggerEvent& e) {
    switch (KindOf(e)) {
        case eTRIGGER_STATE::SpeedLimiter:
            seenLimit = e.other.get()->GetComponent<TriggerPropertiesForTrain>()->SpeedLimit;
            break;
        case eTRIGGER_STATE::Horn:
            inHornZone = true;
            hornSounded = false;
            break;
        case eTRIGGER_STATE::StationStop:
            stationZone = dynamic_cast<kv::BoxCollider*>(e.collider.get());
            break;
        case eTRIGGER_STATE::TrainSignalAlertExit:
            // The signal switches this volume off when it clears, so entering
            // it at all means the signal was passed at red.
            ++signalsRun;
            break;
        default:
            break;
    }
}

void AutopilotProbe::OnTriggerExit(const kv::TriggerEvent& e) {
    switch (KindOf(e)) {
        case eTRIGGER_STATE::Horn:
            if (inHornZone && !hornSounded) ++hornsMissed;
            inHornZone = false;
            break;
        case eTRIGGER_STATE::StationStop:
            if (stationZone.get() == e.collider.get()) stationZone = nullptr;
            break;
        default:
            break;
    }
}

void AutopilotProbe::OnCollision(const kv::CollisionEvent& e) {
    // The same rule as the train's own handler: only a hit on an obstacle
    // during play is a crash.
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    if (e.otherTag != "Obstacle") return;
    ++crashes;
}

KV_REGISTER_COMPONENT(AutopilotProbe) {
    t.Field("crashes", &AutopilotProbe::crashes);
    t.Field("signalsRun", &AutopilotProbe::signalsRun);
    t.Field("hornsMissed", &AutopilotProbe::hornsMissed);
    t.Field("seenLimit", &AutopilotProbe::seenLimit);
    t.Field("inHornZone", &AutopilotProbe::inHornZone);
    t.Field("hornSounded", &AutopilotProbe::hornSounded);
}

}  // namespace kovalane
