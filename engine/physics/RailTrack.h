#pragma once
// A group of rail pieces laid in this object's space. Its ends join other
// tracks whose ends meet them; where several do (a junction), a wheel takes
// the one whose BoxCollider (on the track's object) is switched on. A track
// without a BoxCollider is always open.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/physics/TrackLayout.h"
#include "engine/scene/Component.h"

namespace kv {

/// One piece as scenes write it (see ParseTrackLayout for the meaning).
struct RailPiece {
    std::string kind = "straight";
    std::string name;
    float length = 0;
    float radius = 0;
    float angle = 0;
    float offset = 0;
    float grade = 0;
    std::vector<float> at;  // empty, or [x, y, z] to place the piece
    float heading = 0;      // with "at": the heading there, degrees
};

class RailTrack : public Component {
public:
    Vec3 start{0, 0, 0};
    float heading = 0;  // degrees
    std::vector<RailPiece> pieces;

    /// Reads a piece list (the ParseTrackLayout form) into the fields and builds it.
    bool SetLayout(const Value& description, std::vector<std::string>* errors);
    /// Builds the geometry from the fields; errors are also logged.
    bool Rebuild(std::vector<std::string>* errors = nullptr);
    const TrackLayout& layout() const { return layout_; }
    bool IsBuilt() const { return built_; }
    /// Wheels may run onto it: its BoxCollider is on, or it has none.
    bool IsOpen() const;
    /// The fields as a ParseTrackLayout description.
    Value Describe() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsBodyAccess;
    TrackLayout layout_;
    bool built_ = false;
    bool buildFailed_ = false;
    int version_ = 0;  // counts successful builds
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace kv
