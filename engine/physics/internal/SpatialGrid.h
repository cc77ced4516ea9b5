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

    /// Calls visit(id) for each volume listed in a cell the box touches; an id may
    /// come more than once (the caller stamps what it has seen).
    template <class F>
    void Query(const Aabb& box, F&& visit) const {
        int lo[3], hi[3];
        CellRange(box, lo, hi);
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z)
                    if (const std::vector<int>* cell = Find(Key(x, y, z)))
                        for (int id : *cell) visit(id);
    }

    /// Walks the cells along a ray in order; visit(id) returns the distance of its
    /// hit (or a huge value), and the walk stops once the nearest hit lies before
    /// the next cell. dir must be unit length.
    template <class F>
    void Ray(const Vec3& origin, const Vec3& dir, float maxDistance, F&& visit) const;

    /// Volumes too large to list cell by cell; queries must also look at these.
    const std::vector<int>& oversized() const { return oversized_; }
    float cellSize() const { return cellSize_; }

private:
    static std::uint64_t Key(int x, int y, int z) {
        const auto m = [](int v) { return std::uint64_t(std::uint32_t(v + (1 << 20)) & 0x1fffff); };
        return (m(x) << 42) | (m(y) << 21) | m(z);
    }
    void CellRange(const Aabb& box, int lo[3], int hi[3]) const;
    bool IsOversized(const int lo[3], const int hi[3]) const;
    const std::vector<int>* Find(std::uint64_t key) const;
    std::vector<int>& FindOrAdd(std::uint64_t key);
    void Grow();

    struct Slot {
        std::uint64_t key = ~std::uint64_t(0);  // empty
        int cell = -1;
    };
    float cellSize_;
    float inverseCell_;
    std::vector<Slot> slots_;
    std::vector<std::vector<int>> cells_;
    std::vector<int> oversized_;
    std::size_t used_ = 0;
};

template <class F>
void SpatialGrid::Ray(const Vec3& origin, const Vec3& dir, float maxDistance, F&& visit) const {
    int cell[3], step[3];
    float tNext[3], tDelta[3];
    for (int i = 0; i < 3; ++i) {
        cell[i] = static_cast<int>(std::floor(origin[i] * inverseCell_));
        if (dir[i] > 0) {
            step[i] = 1;
            tDelta[i] = cellSize_ / dir[i];
            tNext[i] = ((cell[i] + 1) * cellSize_ - origin[i]) / dir[i];
        } else if (dir[i] < 0) {
            step[i] = -1;
            tDelta[i] = -cellSize_ / dir[i];
            tNext[i] = (cell[i] * cellSize_ - origin[i]) / dir[i];
        } else {
            step[i] = 0;
            tDelta[i] = tNext[i] = 1e30f;
        }
    }
    float best = maxDistance;
    // A ray longer than the world is cut off after this many cells.
    for (int guard = 0; guard < 4096; ++guard) {
        if (const std::vector<int>* list = Find(Key(cell[0], cell[1], cell[2])))
            for (int id : *list) best = std::min(best, visit(id));
        const int a = tNext[0] < tNext[1] ? (tNext[0] < tNext[2] ? 0 : 2) : (tNext[1] < tNext[2] ? 1 : 2);
        const float exit = tNext[a];
        if (exit >= best) return;
        cell[a] += step[a];
        tNext[a] += tDelta[a];
    }
}

}  // namespace kv::physics
