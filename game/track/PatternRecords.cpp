/*
 * Registers the track pattern records with reflection, listing each field under its member name.
 * There is no logic here; the included headers complete types that the records header just
 * forward-declares.
 */
#include "game/track/PatternRecords.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/track/OnTriggerFunctionalities.h"
#include "game/track/TrackChangeHandler.h"

namespace kovalane {

KV_REGISTER_RECORD(TrackInfo) {
    t.Field("trackChanger", &TrackInfo::trackChanger);
    t.Field("startCollider", &TrackInfo::startCollider);
}

// The horn zone is held as a whole object, the gate as its component.
KV_REGISTER_RECORD(RoadCrossingInfo) {
    t.Field("hornCollider", &RoadCrossingInfo::hornCollider);
    t.Field("onTrigger", &RoadCrossingInfo::onTrigger);
}

KV_REGISTER_RECORD(CrowdCrossingInfo) { t.Field("hornCollider", &CrowdCrossingInfo::hornCollider); }

// The trigger is referenced as a collider, while the stop point and blocker are whole objects.
KV_REGISTER_RECORD(StationInfo) {
    t.Field("_StationTrigger", &StationInfo::_StationTrigger);
    t.Field("_StationStopPoint", &StationInfo::_StationStopPoint);
    t.Field("_StationRoadBlocker", &StationInfo::_StationRoadBlocker);
}

// The position is plain data and stays at the origin unless set.
KV_REGISTER_RECORD(CharacterInfo) {
    t.Field("_Character", &CharacterInfo::_Character);
    t.Field("_InitialPosition", &CharacterInfo::_InitialPosition);
}

// The two lists are independent and may differ in length.
KV_REGISTER_RECORD(StationCharacters) {
    t.Field("_characterInStationLeftSide", &StationCharacters::_characterInStationLeftSide);
    t.Field("_characterInStationRightSide", &StationCharacters::_characterInStationRightSide);
}

KV_REGISTER_RECORD(EnvironmentInfo) {
    t.Field("environmentObject", &EnvironmentInfo::environmentObject);
    t.Field("particleEffect", &EnvironmentInfo::particleEffect);
    t.Field("skyBox", &EnvironmentInfo::skyBox);
}

}  // namespace kovalane
