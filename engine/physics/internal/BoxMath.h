#pragma once
// Oriented boxes: bounds, overlap with the separating-axis test, contact
// points, and ray hits. Plain functions, no state.

#include <vector>

#include "engine/core/Math.h"

namespace kv::physics {

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

struct Obb {
    Vec3 center{0, 0, 0};
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 half{0.5f, 0.5f, 0.5f};

    Aabb Bounds() const;
    bool Contains(const Vec3& p) const;
    Vec3 ClosestPoint(const Vec3& p) const;
    void Corners(Vec3 out[8]) const;
};

Obb MakeObb(const Vec3& position, const Quat& rotation, const Vec3& scale, const Vec3& center,
            const Vec3& size);

/// True when the boxes overlap (touching counts). normal points from b towards a.
bool ObbOverlap(const Obb& a, const Obb& b, Vec3* normal, float* depth);

/// Up to four points where the boxes meet, in world space.
void ContactPoints(const Obb& a, const Obb& b, std::vector<Vec3>* out);

/// Entry distance along a unit direction, with the face normal there; false on a
/// miss or when the origin is inside the box.
bool RayObb(const Vec3& origin, const Vec3& dir, const Obb& box, float maxDistance, float* t,
            Vec3* normal);

}  // namespace kv::physics
