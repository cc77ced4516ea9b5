// The broadphase grid. Cells live in one vector; an open-addressing table maps
// packed cell coordinates to them. A cell emptied by removals stays (a track
// that is switched off and on again reuses its cells) until the table would
// have to grow: then, if at least half the cells are empty, the empty ones are
// dropped instead. An endless line laid ever further along would otherwise
// leave a trail of empty cells behind the train for as long as the game runs.
// A volume spanning more than a few hundred cells goes on a short side list.

#include "engine/physics/internal/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace kv::physics {
namespace {
constexpr int kMaxCellsPerVolume = 512;

std::uint64_t Mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}
}  // namespace

SpatialGrid::SpatialGrid(float cellSize) : cellSize_(cellSize), inverseCell_(1.f / cellSize) {
    slots_.resize(1024);
}

// Cell coordinates are held to what a key packs (21 bits an axis): a box of
// 3.4e38 metres, or one flung that far, would otherwise overflow the integer
// (undefined) and land anywhere. Clamped, it spans the edge cells, which makes
// it oversized and puts it on the side list; a NaN counts as cell 0.
void SpatialGrid::CellRange(const Aabb& box, int lo[3], int hi[3]) const {
    constexpr double kLimit = (1 << 20) - 1;
    const auto cell = [&](float v) {
        const double c = std::floor(double(v) * double(inverseCell_));
        if (std::isnan(c)) return 0;
        return static_cast<int>(std::clamp(c, -kLimit, kLimit));
    };
    for (int i = 0; i < 3; ++i) {
        lo[i] = cell(box.min[i]);
        hi[i] = cell(box.max[i]);
    }
}

bool SpatialGrid::IsOversized(const int lo[3], const int hi[3]) const {
    long long n = 1;
    for (int i = 0; i < 3; ++i) n *= (hi[i] - lo[i] + 1);
    return n > kMaxCellsPerVolume;
}

const std::vector<SpatialGrid::Entry>* SpatialGrid::Find(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.key == key) return &cells_[s.cell];
        if (s.cell < 0) return nullptr;
    }
}

std::vector<SpatialGrid::Entry>& SpatialGrid::FindOrAdd(std::uint64_t key) {
    if ((used_ + 1) * 2 > slots_.size()) {
        std::size_t empty = 0;
        for (std::size_t i = 0; i < used_; ++i) empty += cells_[i].empty() ? 1 : 0;
        if (empty * 2 >= used_) {
            DropEmptyCells();
        } else {
            Grow();
        }
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.key == key) return cells_[s.cell];
        if (s.cell < 0) {
            s.key = key;
            s.cell = static_cast<int>(used_);
            if (used_ == cells_.size()) cells_.emplace_back();
            if (used_ == slotOfCell_.size()) slotOfCell_.emplace_back();
            slotOfCell_[used_] = i;
            ++used_;
            return cells_[s.cell];
        }
    }
}

void SpatialGrid::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.cell < 0) continue;
        std::size_t i = Mix(s.key) & mask;
        while (slots_[i].cell >= 0) i = (i + 1) & mask;
        slots_[i] = s;
        slotOfCell_[std::size_t(s.cell)] = i;
    }
}

// Entries keep their order inside every cell, so queries and rays visit the
// same volumes in the same order as before: the step stays deterministic.
void SpatialGrid::DropEmptyCells() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size(), Slot{});
    std::vector<std::vector<Entry>> kept;
    kept.reserve(used_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.cell < 0 || cells_[s.cell].empty()) continue;
        std::size_t i = Mix(s.key) & mask;
        while (slots_[i].cell >= 0) i = (i + 1) & mask;
        slots_[i] = Slot{s.key, static_cast<int>(kept.size())};
        slotOfCell_[kept.size()] = i;  // the old entries are never read here
        kept.push_back(std::move(cells_[s.cell]));
    }
    cells_ = std::move(kept);
    used_ = cells_.size();
}

void SpatialGrid::Insert(int id, const Aabb& box) {
    bounds_.min = glm::min(bounds_.min, box.min);
    bounds_.max = glm::max(bounds_.max, box.max);
    int lo[3], hi[3];
    CellRange(box, lo, hi);
    if (IsOversized(lo, hi)) {
        oversized_.push_back(id);
        return;
    }
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z) FindOrAdd(Key(x, y, z)).push_back({id, box});
}

void SpatialGrid::Remove(int id, const Aabb& box) {
    int lo[3], hi[3];
    CellRange(box, lo, hi);
    const auto drop = [id](std::vector<Entry>& list) {
        auto it =
            std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
        if (it != list.end()) list.erase(it);  // keeps the order: queries stay deterministic
    };
    if (IsOversized(lo, hi)) {
        std::erase(oversized_, id);
        return;
    }
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z)
                if (const std::vector<Entry>* cell = Find(Key(x, y, z)))
                    drop(const_cast<std::vector<Entry>&>(*cell));
}

void SpatialGrid::Reset() {
    if (used_ * 4 < slots_.size()) {
        for (std::size_t i = 0; i < used_; ++i) slots_[slotOfCell_[i]] = Slot{};
    } else {
        std::fill(slots_.begin(), slots_.end(), Slot{});
    }
    for (std::size_t i = 0; i < used_; ++i) cells_[i].clear();
    oversized_.clear();
    used_ = 0;
    bounds_ = Aabb{Vec3(1e30f), Vec3(-1e30f)};
}

void SpatialGrid::Clear() {
    slots_.assign(1024, Slot{});
    cells_.clear();
    slotOfCell_.clear();
    oversized_.clear();
    used_ = 0;
    bounds_ = Aabb{Vec3(1e30f), Vec3(-1e30f)};
}

}  // namespace kv::physics
