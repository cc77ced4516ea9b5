#pragma once
// Rides on the engine beside its trigger handler and keeps the autopilot's
// log book: the volumes the engine is inside (horn zone, station stop zone),
// signals passed at red, horn zones left silent and obstacles hit. It sees the
// same entries and collisions the handler sees, so the count does not depend
// on how the run controller answers them.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class AutopilotProbe : public kv::Component {
public:
    /// Obstacles the engine ran into since the autopilot last looked.
    std::vector<kv::Ref<kv::Component>> obstaclesHit;
    int signalsRun = 0;
    int hornsMissed = 0;
    /// The limit of the last speed-limit volume entered, or -1.
    int seenLimit = -1;
    bool inHornZone = false;
    bool hornSounded = false;  // somewhere in the current horn zone (the autopilot marks it)
    /// The station stop volume the engine is inside, while it is.
    kv::Ref<kv::BoxCollider> stationZone;
    /// The horn zone the engine is inside, while it is.
    kv::Ref<kv::BoxCollider> hornZone;

    /// The train's handler switches a horn zone off as the engine leaves it,
    /// which can swallow the exit this probe would have seen: a zone that has
    /// gone dark counts as left. Called every frame by the autopilot.
    void CheckZones();

    void OnTriggerEnter(const kv::TriggerEvent& e) override;
    void OnTriggerExit(const kv::TriggerEvent& e) override;
    void OnCollision(const kv::CollisionEvent& e) override;

private:
    void LeaveHornZone();
};

}  // namespace kovalane
