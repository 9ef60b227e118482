#pragma once
// The broad phase: a uniform grid over the plane, hashed into buckets and rebuilt each physics step by a
// counting sort, one bucket table per layer. Each shape is filed once, under the cell of its lower-left
// corner; a query widens its reach down and left by the layer's largest shape, so it meets every shape that
// can touch it while a few bullets among many cost one entry each.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/layer.h"
#include "engine/physics/shapes.h"

namespace engine::physics {

// One filed shape: its bounds and its cell travel with it, so a bucket is scanned without looking elsewhere.
struct Entry {
    Aabb box;
    std::uint32_t slot;
    std::int32_t cellX, cellY;  // the cell it is filed under (that of its lower-left corner)
};

class BroadPhase {
public:
    // Shapes wider or taller than this many cells are kept out of the buckets and tested directly, so one
    // large shape does not widen every query of its layer.
    static constexpr float kMaxReachCells = 4;
    // Queries covering more cells than this test the layers' shapes directly.
    static constexpr std::int64_t kMaxCellsPerQuery = 4096;

    void setCellSize(float size) {
        cellSize_ = size;
        inverse_ = 1.0f / size;
    }
    float cellSize() const { return cellSize_; }

    std::int32_t cellOf(float v) const {
        // Far-away shapes are kept from overflowing the cell numbers; a NaN goes with the far ones.
        constexpr float kLimit = 1 << 24;
        float c = v * inverse_;
        c = c > -kLimit ? (c < kLimit ? c : kLimit) : -kLimit;
        // Rounded down without a call to the maths library: truncation goes towards zero, so a negative
        // fraction steps one further down.
        const auto i = static_cast<std::int32_t>(c);
        return i - static_cast<std::int32_t>(c < static_cast<float>(i));
    }
    bool fits(const Aabb& box) const {
        const float most = kMaxReachCells * cellSize_;
        return box.max.x - box.min.x <= most && box.max.y - box.min.y <= most;
    }

    // Files every slot of each layer's list once (boxes are indexed by slot); a bucket keeps list order.
    void build(const std::array<std::vector<std::uint32_t>, kLayerCount>& members,
               const std::vector<Aabb>& boxOfSlot);
    std::size_t entryCount() const { return entries_.size(); }

    // How many cells a box query on the layer looks at.
    std::int64_t cellsNear(int layer, const Aabb& box) const {
        const Vec2 r = reach_[layer];
        return (std::int64_t(cellOf(box.max.x)) - cellOf(box.min.x - r.x) + 1) *
               (std::int64_t(cellOf(box.max.y)) - cellOf(box.min.y - r.y) + 1);
    }
    // Calls fn(entry) for every shape of the layer filed where it could meet the box: a superset, each shape
    // once (a bucket two of the cells share is met once).
    template <class Fn>
    void near(int layer, const Aabb& box, Fn&& fn) const {
        nearBuckets(layer, box, [&](std::span<const Entry> b) {
            for (const Entry& e : b)
                fn(e);
        });
    }
    // The same, a bucket at a time.
    template <class Fn>
    void nearBuckets(int layer, const Aabb& box, Fn&& fn) const {
        if (tables_[layer].mask == 0) return;
        if (++visitStamp_ == 0) {
            std::fill(visited_.begin(), visited_.end(), 0);
            visitStamp_ = 1;
        }
        const Vec2 r = reach_[layer];
        const std::int32_t x0 = cellOf(box.min.x - r.x), y0 = cellOf(box.min.y - r.y);
        const std::int32_t x1 = cellOf(box.max.x), y1 = cellOf(box.max.y);
        const Table& t = tables_[layer];
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x) {
                const std::uint32_t k = t.base + (hash(x, y) & t.mask);
                if (visited_[k] == visitStamp_) continue;
                visited_[k] = visitStamp_;
                fn(std::span<const Entry>{entries_.data() + start_[k], entries_.data() + start_[k + 1]});
            }
    }

    // Calls fn(entry) once for every shape of the layer filed where it could meet a cell that origin + dir ×
    // t crosses for t in [t0, t1], nearer cells first, and stops once a cell begins beyond limit (which fn
    // may lower).
    template <class Fn>
    void alongRay(int layer, Vec2 origin, Vec2 dir, float t0, float t1, const float& limit, Fn&& fn) const;

private:
    struct Table {
        std::uint32_t base = 0, mask = 0;  // first bucket, bucket count - 1 (0: the layer is empty)
    };
    static std::uint32_t hash(std::int32_t x, std::int32_t y) {
        std::uint32_t h =
            static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
        return h ^ (h >> 15);
    }
    std::span<const Entry> bucket(int layer, std::int32_t cx, std::int32_t cy) const {
        const Table& t = tables_[layer];
        const std::uint32_t k = t.base + (hash(cx, cy) & t.mask);
        return {entries_.data() + start_[k], entries_.data() + start_[k + 1]};
    }

    float cellSize_ = 0.5f, inverse_ = 2.0f;
    std::array<Table, kLayerCount> tables_{};
    std::array<Vec2, kLayerCount> reach_{};  // per layer: the largest width and height of its filed shapes
    std::vector<std::uint32_t> start_;       // per bucket: its first entry; one more at the end
    std::vector<Entry> entries_;             // bucket after bucket
    mutable std::vector<std::uint32_t> visited_;  // per bucket: the last nearBuckets walk that met it
    mutable std::uint32_t visitStamp_ = 0;
    // Per filed shape, in the order of the members' lists, while building: where it goes.
    struct Filing {
        std::uint32_t slot, bucket;
        std::int32_t cellX, cellY;
    };
    std::vector<Filing> filing_;
};

template <class Fn>
void BroadPhase::alongRay(int layer, Vec2 o, Vec2 d, float t0, float t1, const float& limit, Fn&& fn) const {
    if (tables_[layer].mask == 0) return;
    // A shape meeting cell (x, y) is filed in [x - ex, x] × [y - ey, y]. Walking the ray's cells in order,
    // each step adds one new column or row of that block, so every filing cell is looked at once.
    const std::int32_t ex = static_cast<std::int32_t>(std::ceil(reach_[layer].x * inverse_));
    const std::int32_t ey = static_cast<std::int32_t>(std::ceil(reach_[layer].y * inverse_));
    auto visit = [&](std::int32_t x, std::int32_t y) {
        for (const Entry& e : bucket(layer, x, y))
            if (e.cellX == x && e.cellY == y) fn(e);  // not another cell's shape
    };
    const Vec2 p = o + d * t0;
    std::int32_t cx = cellOf(p.x), cy = cellOf(p.y);
    for (std::int32_t y = cy - ey; y <= cy; ++y)
        for (std::int32_t x = cx - ex; x <= cx; ++x)
            visit(x, y);

    const std::int32_t stepX = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
    const std::int32_t stepY = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
    constexpr float kNever = INFINITY;
    // Distance along the ray to the next vertical and horizontal cell border, and between two of them.
    float nextX =
        stepX ? ((static_cast<float>(cx) + (stepX > 0 ? 1.0f : 0.0f)) * cellSize_ - o.x) / d.x : kNever;
    float nextY =
        stepY ? ((static_cast<float>(cy) + (stepY > 0 ? 1.0f : 0.0f)) * cellSize_ - o.y) / d.y : kNever;
    const float deltaX = stepX ? cellSize_ / std::fabs(d.x) : kNever;
    const float deltaY = stepY ? cellSize_ / std::fabs(d.y) : kNever;
    for (;;) {
        const bool alongX = nextX < nextY;
        const float t = alongX ? nextX : nextY;
        if (t > t1 || t > limit) return;  // every later cell begins beyond the range or the nearest hit
        if (alongX) {
            cx += stepX;
            nextX += deltaX;
            const std::int32_t column = stepX > 0 ? cx : cx - ex;
            for (std::int32_t y = cy - ey; y <= cy; ++y)
                visit(column, y);
        } else {
            cy += stepY;
            nextY += deltaY;
            const std::int32_t row = stepY > 0 ? cy : cy - ey;
            for (std::int32_t x = cx - ex; x <= cx; ++x)
                visit(x, row);
        }
    }
}

}  // namespace engine::physics
