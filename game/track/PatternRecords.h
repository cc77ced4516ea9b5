#pragma once
// Plain records that group the scene objects of one track pattern. The pattern
// and level builders keep lists of them to put a pattern back to its starting
// state; the run controller reads the station ones at a stop; the menu keeps
// its environments in the last one.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace kv {
class BoxCollider;
class GameObject;
class RenderSettings;
}  // namespace kv

namespace kovalane {

class OnTriggerFunctionalities;
class TrackChangeHandler;

/// One junction: on reset the points go back and its start volume comes back.
struct TrackInfo {
    kv::Ref<TrackChangeHandler> trackChanger;
    kv::Ref<kv::GameObject> startCollider;
};

/// A road level crossing: its horn zone and its gate.
struct RoadCrossingInfo {
    kv::Ref<kv::GameObject> hornCollider;
    kv::Ref<OnTriggerFunctionalities> onTrigger;
};

/// A pedestrian crossing: its horn zone.
struct CrowdCrossingInfo {
    kv::Ref<kv::GameObject> hornCollider;
};

/// A station: its stop volume, its stop marker and the barrier beyond it.
struct StationInfo {
    kv::Ref<kv::BoxCollider> _StationTrigger;
    kv::Ref<kv::GameObject> _StationStopPoint;
    kv::Ref<kv::GameObject> _StationRoadBlocker;
};

/// A passenger figure and the local position it goes back to on reset.
struct CharacterInfo {
    kv::Ref<kv::GameObject> _Character;
    kv::Vec3 _InitialPosition{0, 0, 0};
};

/// The figures standing on either platform.
struct StationCharacters {
    std::vector<kv::Ref<kv::GameObject>> _characterInStationLeftSide;
    std::vector<kv::Ref<kv::GameObject>> _characterInStationRightSide;
};

/// One menu environment; its sky is the scene's sky settings component.
struct EnvironmentInfo {
    kv::Ref<kv::GameObject> environmentObject;
    kv::Ref<kv::GameObject> particleEffect;
    kv::Ref<kv::RenderSettings> skyBox;
};

}  // namespace kovalane
