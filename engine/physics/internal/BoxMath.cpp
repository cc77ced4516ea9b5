// Box geometry for contacts and ray casts. The separating-axis test runs over
// the 15 axes of two boxes; a small epsilon on the cross-product axes keeps
// nearly parallel edges from reporting false separations.

#include "engine/physics/internal/BoxMath.h"

#include <algorithm>
#include <cmath>

namespace kv::physics {

// Summing the absolute axis components gives the furthest reach along each world axis without
// visiting corners. A box of half 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 in x.
Aabb Obb::Bounds() const {
    Vec3 extent(0);
    for (int i = 0; i < 3; ++i) extent += glm::abs(axis[i]) * half[i];
    return {center - extent, center + extent};
}

bool Obb::Contains(const Vec3& p) const {
    const Vec3 d = p - center;
    // The slack of 1e-4 keeps a point lying on a face inside despite rounding; ContactPoints
    // relies on this for resting boxes.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(glm::dot(d, axis[i])) > half[i] + 1e-4f) return false;
    return true;
}

Vec3 Obb::ClosestPoint(const Vec3& p) const {
    const Vec3 d = p - center;
    Vec3 out = center;
    for (int i = 0; i < 3; ++i) {
        // A point already inside comes back unchanged, up to rounding. std::clamp needs half to be
        // non-negative, which MakeObb ensures.
        const float t = std::clamp(glm::dot(d, axis[i]), -half[i], half[i]);
        out += axis[i] * t;
    }
    return out;
}

void Obb::Corners(Vec3 out[8]) const {
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side on x, y and z: i = 5 gives +x, -y, +z.
        const float sx = (i & 1) ? 1.f : -1.f, sy = (i & 2) ? 1.f : -1.f, sz = (i & 4) ? 1.f : -1.f;
        out[i] =
            center + axis[0] * (sx * half.x) + axis[1] * (sy * half.y) + axis[2] * (sz * half.z);
    }
}

Obb MakeObb(const Vec3& position, const Quat& rotation, const Vec3& scale, const Vec3& center,
            const Vec3& size) {
    Obb box;
    // The local center is scaled, then rotated, then moved.
    box.center = position + rotation * (scale * center);
    box.axis[0] = rotation * Vec3(1, 0, 0);
    box.axis[1] = rotation * Vec3(0, 1, 0);
    box.axis[2] = rotation * Vec3(0, 0, 1);
    // The absolute value keeps a mirroring scale from making half negative: scale -2 with size 1
    // gives 1.
    box.half = glm::abs(scale * size) * 0.5f;
    return box;
}

bool ObbOverlap(const Obb& a, const Obb& b, Vec3* normal, float* depth) {
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(a.axis[i], b.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-5f;
        }
    const Vec3 d = b.center - a.center;
    // With d expressed in a's frame, the later distances need only t and R.
    const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
    float best = 1e30f;
    Vec3 bestAxis(0, 1, 0);
    // Returns false only for a separating axis; zero overlap passes as touching. Cross-product
    // axes are not unit length, so overlap is divided by len before depths are compared. On a tie
    // the earlier axis stays, which favours a's faces.
    auto consider = [&](float dist, float ra, float rb, const Vec3& axis) {
        const float overlap = ra + rb - std::fabs(dist);
        if (overlap < 0) return false;
        const float len = glm::length(axis);
        if (len > 1e-4f && overlap / len < best) {
            best = overlap / len;
            // d runs from a to b, so a positive dist means the axis must be flipped. Two boxes of
            // half 0.5 with b at x = 0.8 give depth 0.2 and normal (-1, 0, 0).
            bestAxis = axis / len * (dist > 0 ? -1.f : 1.f);  // from b towards a
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half.x * AbsR[i][0] + b.half.y * AbsR[i][1] + b.half.z * AbsR[i][2];
        if (!consider(t[i], a.half[i], rb, a.axis[i])) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half.x * AbsR[0][j] + a.half.y * AbsR[1][j] + a.half.z * AbsR[2][j];
        const float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (!consider(dist, ra, b.half[j], b.axis[j])) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is perpendicular to a.axis[i] and b.axis[j], so those two half sizes drop
            // out of the radii.
            const float ra = a.half[i1] * AbsR[i2][j] + a.half[i2] * AbsR[i1][j];
            const float rb = b.half[j1] * AbsR[i][j2] + b.half[j2] * AbsR[i][j1];
            const float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            const Vec3 axis = glm::cross(a.axis[i], b.axis[j]);
            const float len = glm::length(axis);
            if (len < 1e-3f) continue;  // parallel edges: the face axes decide
            if (!consider(dist, ra, rb, axis)) return false;
        }
    // Both outputs are optional and stay unwritten when a separating axis ends the test early.
    if (normal) *normal = bestAxis;
    if (depth) *depth = best;
    return true;
}

void ContactPoints(const Obb& a, const Obb& b, std::vector<Vec3>* out) {
    out->clear();
    Vec3 corners[8];
    a.Corners(corners);
    // Corners of a come first, so four of them inside b leave no room for b's own.
    for (const Vec3& c : corners)
        if (b.Contains(c) && out->size() < 4) out->push_back(c);
    b.Corners(corners);
    for (const Vec3& c : corners)
        if (a.Contains(c) && out->size() < 4) out->push_back(c);
    if (out->empty()) {
        // Edges crossing without a corner inside: the middle of the two nearest points.
        const Vec3 p = b.ClosestPoint(a.center);
        const Vec3 q = a.ClosestPoint(p);
        out->push_back((p + q) * 0.5f);
    }
}

bool RayObb(const Vec3& origin, const Vec3& dir, const Obb& box, float maxDistance, float* tOut,
            Vec3* normal) {
    const Vec3 d = origin - box.center;
    // Starting at 0 ignores faces behind the origin, and maxDistance caps the far end.
    float tMin = 0, tMax = maxDistance;
    int axisHit = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(d, box.axis[i]);
        const float v = glm::dot(dir, box.axis[i]);
        // A ray parallel to this slab cannot be divided by v; it misses if it starts outside and
        // is otherwise unconstrained here.
        if (std::fabs(v) < 1e-8f) {
            if (std::fabs(o) > box.half[i]) return false;
            continue;
        }
        // From o = -5 with v = 1 and half 1, the slab spans 4 to 6 and the negative face is hit.
        float t1 = (-box.half[i] - o) / v, t2 = (box.half[i] - o) / v;
        float s = -1;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // The latest entry over the three slabs is the real hit, so its axis and side give the
        // normal.
        if (t1 > tMin) {
            tMin = t1;
            axisHit = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (axisHit < 0) return false;  // the origin is inside
    *tOut = tMin;
    *normal = box.axis[axisHit] * sign;
    return true;
}

}  // namespace kv::physics
