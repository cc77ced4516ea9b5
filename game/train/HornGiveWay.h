#pragma once
// Sits on a horn zone before a level crossing and holds the crossing's road
// vehicles where they are when the player's horn sounds inside the zone: a
// driver who warns the road finds the crossing clear, one who stays silent
// may find a vehicle on it.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class HornCheckScript;

class HornGiveWay : public kv::Component {
public:
    /// The vehicles that give way; the others drive on.
    std::vector<kv::Ref<kv::PathMover>> _CarsToHold;
    /// Metres along its road a vehicle must still be short of to give way:
    /// one further on is already at the rails and drives across.
    float mf_HoldBefore = 1e9f;
    /// The horn sounded with the train in the zone since the zone was last armed.
    bool mb_HornHeard = false;

    void OnTriggerEnter(const kv::TriggerEvent& e) override;
    void OnTriggerExit(const kv::TriggerEvent& e) override;

protected:
    void OnEnable() override;
    void Step() override;

private:
    HornCheckScript* Horn();
    int inside_ = 0;  // the train's colliders in the zone
    kv::Ref<HornCheckScript> horn_;
};

}  // namespace kovalane
