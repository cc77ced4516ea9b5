#include "game/autopilot/AutopilotProbe.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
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
            hornZone = dynamic_cast<kv::BoxCollider*>(e.collider.get());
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
            LeaveHornZone();
            break;
        case eTRIGGER_STATE::StationStop:
            if (stationZone.get() == e.collider.get()) stationZone = nullptr;
            break;
        default:
            break;
    }
}

void AutopilotProbe::OnCollision(const kv::CollisionEvent& e) {
    // The same rule as the train's own handler: a hit on an obstacle is a
    // crash. The handler may already have ended the run by the time this
    // probe hears of it, so the state is not asked.
    if (e.otherTag == "Obstacle") obstaclesHit.push_back(e.collider);
}

void AutopilotProbe::LeaveHornZone() {
    if (inHornZone && !hornSounded) ++hornsMissed;
    inHornZone = false;
    hornZone = nullptr;
}

void AutopilotProbe::CheckZones() {
    if (!inHornZone) return;
    kv::BoxCollider* zone = hornZone.get();
    if (!zone || !zone->enabled() || !zone->gameObject().activeInHierarchy()) LeaveHornZone();
}

KV_REGISTER_COMPONENT(AutopilotProbe) {
    t.Field("signalsRun", &AutopilotProbe::signalsRun);
    t.Field("hornsMissed", &AutopilotProbe::hornsMissed);
    t.Field("seenLimit", &AutopilotProbe::seenLimit);
    t.Field("inHornZone", &AutopilotProbe::inHornZone);
    t.Field("hornSounded", &AutopilotProbe::hornSounded);
}

}  // namespace kovalane
