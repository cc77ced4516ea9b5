// PatternScript: one stretch of the endless line, reused again and again.
//
// What it is for: the chaining manager moves a pattern ahead of the train
// and asks it to look as if it had never been driven: junctions back on
// their default route, horn zones and crossings armed, signals unlit,
// traffic at its first waypoint, the station and its passengers back.
//
// The one decision: the track, signal and traffic components are reached by
// their registered names and reset operations, not by their C++ types, so a
// pattern works with whatever of them the scene holds and a missing one is
// simply skipped.
//
// Road vehicles are the one thing found rather than listed: every path mover
// in the pattern is remembered when the pattern is built, its path kept in
// the pattern's own space, so the cars drive on the road of the pattern
// wherever it has been laid and stand at the start of their road again on reset.
//
// It never creates or destroys objects: a reused pattern keeps the same
// objects for the whole run, which is what keeps an endless run bounded.

#include "game/assembly/PatternScript.h"

#include <string_view>

#include "engine/path/PathMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/track/OnTriggerFunctionalities.h"
#include "game/track/PlatformCrowd.h"
#include "game/track/TrackChangeHandler.h"
#include "game/track/TrainSignalHandler.h"
#include "game/train/AIWayPointMovement.h"

namespace kovalane {
namespace {

// Runs a component's operation on an object, when the object carries it.
template <class T>
void CallOn(kv::GameObject* object, void (T::*method)()) {
    if (!object) return;
    if (T* c = object->GetComponent<T>()) (c->*method)();
}

void Activate(const kv::Ref<kv::GameObject>& ref) {
    if (kv::GameObject* o = ref.get()) o->SetActive(true);
}

void CollectMovers(kv::GameObject& o, std::vector<kv::PathMover*>& out) {
    if (auto* mover = o.GetComponent<kv::PathMover>()) out.push_back(mover);
    for (kv::GameObject* child : o.children()) CollectMovers(*child, out);
}

}  // namespace

void PatternScript::OnCreate() {
    for (PatternCharacterInfo& c : _characterInfo)
        if (kv::GameObject* o = c._Character.get())
            c._InitialPosition = o->transform().localPosition;
    CollectVehicles();
}

// The paths are written where the pattern stands in the file, so they are
// taken into the pattern's space before it first moves: a career stretch
// waits switched off and is laid (moved) before it wakes, and paths taken in
// only then would keep the road of the file's place, far behind the train.
void PatternScript::CollectVehicles() {
    if (vehiclesCollected_) return;
    vehiclesCollected_ = true;
    std::vector<kv::PathMover*> movers;
    CollectMovers(gameObject(), movers);
    const kv::Transform& root = transform();
    for (kv::PathMover* m : movers) {
        VehiclePath v;
        v.mover = m;
        for (const kv::Vec3& p : m->points) v.localPoints.push_back(root.InverseTransformPoint(p));
        vehicles_.push_back(std::move(v));
    }
}

void PatternScript::RebaseVehiclePaths() {
    const kv::Transform& root = transform();
    for (VehiclePath& v : vehicles_)
        if (kv::PathMover* m = v.mover.get()) {
            m->points.clear();
            for (const kv::Vec3& p : v.localPoints) m->points.push_back(root.TransformPoint(p));
        }
}

void PatternScript::EnableTheme() {
    gameObject().SetActive(true);
}

void PatternScript::SetChainTriggerEnabled(bool on) {
    if (kv::GameObject* o = nextPatternGenerate.get())
        if (auto* box = o->GetComponent<kv::BoxCollider>()) box->setEnabled(on);
}

void PatternScript::PlaceAt(const kv::Vec3& world) {
    CollectVehicles();
    gameObject().transform().setPosition(world);
    RebaseVehiclePaths();
    // Rails and volumes without a body are read when they are switched on;
    // a moved pattern must be read again or the train would run off its end.
    kv::Physics::Current().SyncTransforms();
}

void PatternScript::ResetToFresh() {
    CollectVehicles();
    for (const PatternTrackInfo& t : _scrTrackChange) {
        CallOn(t.trackChanger.get(), &TrackChangeHandler::OnResetChangeTrack);
        Activate(t.startCollider);
    }
    for (const PatternCrowdCrossingInfo& c : _CrowdCrossingInfo) Activate(c.hornCollider);
    for (const PatternRoadCrossingInfo& r : _RoadCrossingInfo) {
        Activate(r.hornCollider);
        CallOn(r.onTrigger.get(), &OnTriggerFunctionalities::OnHornReset);
    }
    for (const auto& mover : _AIWayPointMovement)
        CallOn(mover.get(), &AIWayPointMovement::OnRequestToSetInitialPosition);
    for (const auto& signal : _AISignalHandler)
        CallOn(signal.get(), &TrainSignalHandler::_AITrainSignalReset);
    if (kv::BoxCollider* stop = _stationInfo._StationTrigger.get()) stop->setEnabled(true);
    Activate(_stationInfo._StationStopPoint);
    Activate(_stationInfo._StationRoadBlocker);
    for (const PatternCharacterInfo& c : _characterInfo)
        if (kv::GameObject* o = c._Character.get()) {
            o->transform().localPosition = c._InitialPosition;
            o->SetActive(true);
        }
    // A new crowd waits on each platform.
    for (PlatformCrowd* crowd : gameObject().GetComponentsInChildren<PlatformCrowd>(true))
        crowd->Refill();
    // Each vehicle back at the start of its road, standing, until the
    // pattern's start volume sets it off again.
    RebaseVehiclePaths();
    for (VehiclePath& v : vehicles_)
        if (kv::PathMover* m = v.mover.get(); m && !m->points.empty()) {
            m->Start();
            m->Stop();
        }
}

KV_REGISTER_RECORD(PatternTrackInfo) {
    t.Field("trackChanger", &PatternTrackInfo::trackChanger);
    t.Field("startCollider", &PatternTrackInfo::startCollider);
}
KV_REGISTER_RECORD(PatternCrowdCrossingInfo) {
    t.Field("hornCollider", &PatternCrowdCrossingInfo::hornCollider);
}
KV_REGISTER_RECORD(PatternRoadCrossingInfo) {
    t.Field("hornCollider", &PatternRoadCrossingInfo::hornCollider);
    t.Field("onTrigger", &PatternRoadCrossingInfo::onTrigger);
}
KV_REGISTER_RECORD(PatternStationInfo) {
    t.Field("_StationTrigger", &PatternStationInfo::_StationTrigger);
    t.Field("_StationStopPoint", &PatternStationInfo::_StationStopPoint);
    t.Field("_StationRoadBlocker", &PatternStationInfo::_StationRoadBlocker);
}
KV_REGISTER_RECORD(PatternCharacterInfo) {
    t.Field("_Character", &PatternCharacterInfo::_Character);
    t.Field("_InitialPosition", &PatternCharacterInfo::_InitialPosition);
}

KV_REGISTER_COMPONENT(PatternScript) {
    t.Field("head", &PatternScript::head);
    t.Field("tail", &PatternScript::tail);
    t.Field("nextPatternGenerate", &PatternScript::nextPatternGenerate);
    t.Field("_scrTrackChange", &PatternScript::_scrTrackChange);
    t.Field("_AIWayPointMovement", &PatternScript::_AIWayPointMovement);
    t.Field("_AISignalHandler", &PatternScript::_AISignalHandler);
    t.Field("_CrowdCrossingInfo", &PatternScript::_CrowdCrossingInfo);
    t.Field("_RoadCrossingInfo", &PatternScript::_RoadCrossingInfo);
    t.Field("_stationInfo", &PatternScript::_stationInfo);
    t.Field("_characterInfo", &PatternScript::_characterInfo);
    t.Method("EnableTheme", &PatternScript::EnableTheme);
    t.Method("ResetToFresh", &PatternScript::ResetToFresh);
}

}  // namespace kovalane
