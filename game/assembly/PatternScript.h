#pragma once
// One reusable stretch of track: its joints, its chaining trigger and every
// object in it that must go back to its fresh state when the stretch is
// chained again. The objects are kept by reference and reset through their
// own components' operations; an object without the component is skipped.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

/// A junction of the pattern: the object with its points (TrackChangeHandler)
/// and the start volume brought back on reset.
struct PatternTrackInfo {
    kv::Ref<kv::GameObject> trackChanger;
    kv::Ref<kv::GameObject> startCollider;
};

/// A pedestrian crossing's horn zone.
struct PatternCrowdCrossingInfo {
    kv::Ref<kv::GameObject> hornCollider;
};

/// A road crossing: its horn zone and the object with its barrier gate
/// (OnTriggerFunctionalities).
struct PatternRoadCrossingInfo {
    kv::Ref<kv::GameObject> hornCollider;
    kv::Ref<kv::GameObject> onTrigger;
};

/// The station: stop volume, stop marker and the barrier beyond it; each may be empty.
struct PatternStationInfo {
    kv::Ref<kv::BoxCollider> _StationTrigger;
    kv::Ref<kv::GameObject> _StationStopPoint;
    kv::Ref<kv::GameObject> _StationRoadBlocker;
};

/// A passenger figure and where it stood when the pattern was built.
struct PatternCharacterInfo {
    kv::Ref<kv::GameObject> _Character;
    kv::Vec3 _InitialPosition{0, 0, 0};
};

class PatternScript : public kv::Component {
public:
    kv::Ref<kv::GameObject> head;
    kv::Ref<kv::GameObject> tail;
    kv::Ref<kv::GameObject> nextPatternGenerate;
    std::vector<PatternTrackInfo> _scrTrackChange;
    std::vector<kv::Ref<kv::GameObject>> _AIWayPointMovement;  // objects with an AIWayPointMovement
    std::vector<kv::Ref<kv::GameObject>> _AISignalHandler;     // objects with a TrainSignalHandler
    std::vector<PatternCrowdCrossingInfo> _CrowdCrossingInfo;
    std::vector<PatternRoadCrossingInfo> _RoadCrossingInfo;
    PatternStationInfo _stationInfo;
    std::vector<PatternCharacterInfo> _characterInfo;

    /// Activates the pattern's object.
    void EnableTheme();
    /// Puts every listed object back to its fresh state.
    void ResetToFresh();
    /// Arms (or disarms) the box trigger that asks for the next pattern.
    void SetChainTriggerEnabled(bool on);
    /// Moves the pattern's root so that it starts at this world point, and
    /// tells physics that its rails and volumes moved.
    void PlaceAt(const kv::Vec3& world);

protected:
    void OnCreate() override;

private:
    // A road vehicle's path, kept in the pattern's own space: its mover walks
    // world points, which must follow the pattern wherever it is laid.
    struct VehiclePath {
        kv::Ref<kv::PathMover> mover;
        std::vector<kv::Vec3> localPoints;
    };
    void RebaseVehiclePaths();
    void CollectVehicles();
    std::vector<VehiclePath> vehicles_;
    bool vehiclesCollected_ = false;
};

}  // namespace kovalane
