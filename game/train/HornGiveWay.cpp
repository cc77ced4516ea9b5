// Road vehicles that give way to the horn.
//
// What it is for: the horn before a crossing is more than a score. Its road
// vehicles set off when the train nears (the crossing's start volume); one
// of them may be timed to cross just as a silent train arrives. Sounding the
// horn while the train is in the zone holds every listed vehicle still short
// of the rails where it is, for as long as the pattern stays laid; one that
// has reached them drives across, so the horn never parks a vehicle on the
// line.
// The one decision to know: the horn is read from the horn button itself
// (what a finger, a key or the autopilot press), not from the run
// controller's reward flag, so the race (whose controller the opponent
// shares) and the single-player runs behave alike.
// What it never does: it does not start, reset or move a vehicle; the start
// volume starts them and the pattern's reset puts them back. The zone being
// switched on again (a pattern laid afresh) forgets the horn.

#include "game/train/HornGiveWay.h"

#include "engine/core/Log.h"
#include "engine/path/PathMover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/track/TrainTag.h"
#include "game/train/HornCheckScript.h"

namespace kovalane {

void HornGiveWay::OnEnable() {
    mb_HornHeard = false;
    inside_ = 0;
}

void HornGiveWay::OnTriggerEnter(const kv::TriggerEvent& e) {
    if (IsTrainDriver(e.other.get())) ++inside_;
}

void HornGiveWay::OnTriggerExit(const kv::TriggerEvent& e) {
    if (IsTrainDriver(e.other.get()) && inside_ > 0) --inside_;
}

HornCheckScript* HornGiveWay::Horn() {
    if (!horn_.get())
        if (kv::World* w = kv::World::Current()) horn_ = w->FindObjectOfType<HornCheckScript>();
    return horn_.get();
}

void HornGiveWay::Step() {
    if (!mb_HornHeard && inside_ > 0)
        if (HornCheckScript* horn = Horn(); horn && horn->isHornClick) {
            mb_HornHeard = true;
            kv::Log::Info("--Horn heard: the crossing's traffic gives way");
        }
    if (!mb_HornHeard) return;
    for (const kv::Ref<kv::PathMover>& ref : _CarsToHold)
        if (kv::PathMover* car = ref.get();
            car && car->IsMoving() && car->Distance() < mf_HoldBefore)
            car->Pause();
}

KV_REGISTER_COMPONENT(HornGiveWay) {
    t.Field("_CarsToHold", &HornGiveWay::_CarsToHold);
    t.Field("mf_HoldBefore", &HornGiveWay::mf_HoldBefore);
    t.Field("mb_HornHeard", &HornGiveWay::mb_HornHeard);
}

}  // namespace kovalane
