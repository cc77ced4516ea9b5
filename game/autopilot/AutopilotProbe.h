#pragma once
// Rides on the engine beside its trigger handler and keeps the autopilot's
// log book: the volumes the engine is inside (horn zone, station stop zone),
// signals passed at red, horn zones left silent and obstacles hit. It sees the
// same entries and collisions the handler sees, so the count does not depend
// on how the run controller answers them.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kv {
class BoxCollider;
}

namespace kovalane {

class AutopilotProbe : public kv::Component {
  public:
    int crashes = 0;
    int signalsRun = 0;
    int hornsMissed = 0;
    /// The limit of the last speed-limit volume entered, or -1.
    int seenLimit = -1;
    bool inHornZone = false;
    bool hornSounded = false;  // somewhere in the current horn zone (the autopilot marks it)
    /// The station stop volume the engine is inside, while it is.
    kv::Ref<kv::BoxCollider> stationZone;

    void OnTriggerEnter(const kv::TriggerEvent& e) override;
    void OnTriggerExit(const kv::TriggerEvent& e) override;
    void OnCollision(const kv::CollisionEvent& e) override;
};

}  // namespace kovalane
