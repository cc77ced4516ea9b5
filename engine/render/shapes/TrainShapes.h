#pragma once
// Generators for the parts a train is made of. Every part is built in its own
// space with the origin at rail level under its centre (wheel sets: at the
// axle), Z pointing to the train's front, so a prefab places parts by plain
// offsets.

#include "engine/render/MeshData.h"
#include "engine/render/shapes/ShapeParams.h"

namespace kv {

class TrainShapes {
public:
    static MeshData CarBody(const ShapeParams& p);
    static MeshData SteamLoco(const ShapeParams& p);
    static MeshData Tender(const ShapeParams& p);
    static MeshData Bogie(const ShapeParams& p);
    static MeshData WheelSet(const ShapeParams& p);
    static MeshData Pantograph(const ShapeParams& p);
    static MeshData DoorLeaf(const ShapeParams& p);
    static MeshData Lamp(const ShapeParams& p);
    static MeshData Grille(const ShapeParams& p);

    /// Height of a car body's floor above the rail: the same for every shell so
    /// doors, platforms and camera anchors line up on every train.
    static constexpr float kFloor = 1.2f;
    /// Half the distance between the wheels' running circles.
    static constexpr float kWheelHalfGauge = 0.75f;
};

}  // namespace kv
