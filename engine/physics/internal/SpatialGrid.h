#pragma once
// A uniform hash grid over world space: each volume is listed in every cell its
// bounds touch, so a query looks at the few cells around it, never at all
// volumes. Open addressing keeps a cell lookup to a couple of memory reads.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/internal/BoxMath.h"

namespace kv::physics {

class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize = 8.f);

    void Insert(int id, const Aabb& box);
    /// The same bounds it was inserted with.
    void Remove(int id, const Aabb& box);
    void Clear();
    /// Empties the grid but keeps its memory, for a grid refilled every step.
    void Reset();

    /// Calls visit(id) for each volume listed in a cell the box touches; an id may
    /// come more than once (the caller stamps what it has seen).
    template <class F>
    void Query(const Aabb& box, F&& visit) const {
        int lo[3], hi[3];
        CellRange(box, lo, hi);
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z)
                    if (const std::vector<Entry>* cell = Find(Key(x, y, z)))
                        for (const Entry& e : *cell)
                            if (e.box.Overlaps(box)) visit(e.id);
    }

    /// Walks the cells along a ray in order; visit(id) returns the distance of its
    /// hit (or a huge value), and the walk stops once the nearest hit lies before
    /// the next cell. dir must be unit length.
    template <class F>
    void Ray(const Vec3& origin, const Vec3& dir, float maxDistance, F&& visit) const;

    /// Volumes too large to list cell by cell; queries must also look at these.
    const std::vector<int>& oversized() const { return oversized_; }
    float cellSize() const { return cellSize_; }
    /// Cells the grid holds, empty ones included.
    std::size_t cellCount() const { return used_; }

private:
    // Bounds kept next to the id: a query or ray rejects most entries without
    // touching the collider records at all.
    struct Entry {
        int id;
        Aabb box;
    };
    static std::uint64_t Key(int x, int y, int z) {
        const auto m = [](int v) { return std::uint64_t(std::uint32_t(v + (1 << 20)) & 0x1fffff); };
        return (m(x) << 42) | (m(y) << 21) | m(z);
    }
    void CellRange(const Aabb& box, int lo[3], int hi[3]) const;
    bool IsOversized(const int lo[3], const int hi[3]) const;
    const std::vector<Entry>* Find(std::uint64_t key) const;
    std::vector<Entry>& FindOrAdd(std::uint64_t key);
    void Grow();
    void DropEmptyCells();

    struct Slot {
        std::uint64_t key = ~std::uint64_t(0);  // empty
        int cell = -1;
    };
    float cellSize_;
    float inverseCell_;
    std::vector<Slot> slots_;
    std::vector<std::vector<Entry>> cells_;  // the first used_ are live
    // Where each live cell sits in slots_: a grid refilled every step empties
    // only the slots it used, not the whole table.
    std::vector<std::size_t> slotOfCell_;
    std::vector<int> oversized_;
    std::size_t used_ = 0;
    Aabb bounds_{Vec3(1e30f), Vec3(-1e30f)};  // of everything inserted since the last reset
};

template <class F>
void SpatialGrid::Ray(const Vec3& origin, const Vec3& dir, float maxDistance, F&& visit) const {
    // Only the stretch of the ray inside the occupied bounds can meet anything.
    float tStart = 0, tEnd = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < bounds_.min[i] || origin[i] > bounds_.max[i]) return;
            continue;
        }
        float t1 = (bounds_.min[i] - origin[i]) / dir[i],
              t2 = (bounds_.max[i] - origin[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        tStart = std::max(tStart, t1);
        tEnd = std::min(tEnd, t2);
        if (tStart > tEnd) return;
    }
    const Vec3 from = origin + dir * tStart;
    const Vec3 inv(1.f / dir.x, 1.f / dir.y, 1.f / dir.z);  // infinities work in the slab test
    auto reaches = [&](const Aabb& b, float limit) {
        float lo = 0, hi = limit;
        for (int i = 0; i < 3; ++i) {
            float t1 = (b.min[i] - origin[i]) * inv[i], t2 = (b.max[i] - origin[i]) * inv[i];
            if (t1 > t2) std::swap(t1, t2);
            lo = std::max(lo, t1);
            hi = std::min(hi, t2);
        }
        return lo <= hi;
    };
    int cell[3], step[3];
    float tNext[3], tDelta[3];
    for (int i = 0; i < 3; ++i) {
        cell[i] = static_cast<int>(std::floor(from[i] * inverseCell_));
        if (dir[i] > 0) {
            step[i] = 1;
            tDelta[i] = cellSize_ / dir[i];
            tNext[i] = tStart + ((cell[i] + 1) * cellSize_ - from[i]) / dir[i];
        } else if (dir[i] < 0) {
            step[i] = -1;
            tDelta[i] = -cellSize_ / dir[i];
            tNext[i] = tStart + (cell[i] * cellSize_ - from[i]) / dir[i];
        } else {
            step[i] = 0;
            tDelta[i] = tNext[i] = 1e30f;
        }
    }
    float best = maxDistance;
    // A ray longer than the world is cut off after this many cells.
    for (int guard = 0; guard < 4096; ++guard) {
        if (const std::vector<Entry>* list = Find(Key(cell[0], cell[1], cell[2])))
            for (const Entry& e : *list)
                if (reaches(e.box, best)) best = std::min(best, visit(e.id));
        const int a =
            tNext[0] < tNext[1] ? (tNext[0] < tNext[2] ? 0 : 2) : (tNext[1] < tNext[2] ? 1 : 2);
        const float exit = tNext[a];
        if (exit >= best || exit > tEnd) return;
        cell[a] += step[a];
        tNext[a] += tDelta[a];
    }
}

}  // namespace kv::physics
