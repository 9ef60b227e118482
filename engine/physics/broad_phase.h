#pragma once
// The broad phase: a uniform grid over the plane, hashed into buckets and rebuilt each physics step by a
// counting sort, one bucket table per layer. Each shape is filed once, under the cell of its lower-left
// corner; a query widens its reach down and left by the layer's largest shape, so it meets every shape that
// can touch it while a few bullets among many cost one entry each.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/layer.h"
#include "engine/physics/shapes.h"

namespace engine::physics {

// One filed shape, as a query sees it.
struct Entry {
    Aabb box;
    std::uint32_t slot;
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
        c = c > -kLimit ? c : -kLimit;  // two steps, so they compile to a max and a min without branches
        c = c < kLimit ? c : kLimit;
        // Rounded down without a call to the maths library: truncation goes towards zero, so a negative
        // fraction steps one further down.
        const auto i = static_cast<std::int32_t>(c);
        return i - static_cast<std::int32_t>(c < static_cast<float>(i));
    }
    bool fits(const Aabb& box) const {
        const float most = kMaxReachCells * cellSize_;
        return box.max.x - box.min.x <= most && box.max.y - box.min.y <= most;
    }

    // A shape's cell: that of its lower-left corner.
    struct Cell {
        std::int32_t x, y;
    };
    Cell cellOf(const Aabb& box) const { return {cellOf(box.min.x), cellOf(box.min.y)}; }

    // Files every slot of each layer's list once (boxes and cells are indexed by slot); a bucket keeps list
    // order.
    void build(const std::array<std::vector<std::uint32_t>, kLayerCount>& members,
               const std::vector<Aabb>& boxOfSlot, const std::vector<Cell>& cellOfSlot);
    bool empty() const { return slots_.empty(); }
    // The bounds of every filed shape (meaningless while empty).
    const Aabb& bounds() const { return bounds_; }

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
        nearBuckets(layer, box, [&](std::uint32_t begin, std::uint32_t end) {
            for (std::uint32_t i = begin; i < end; ++i)
                fn(entry(i));
        });
    }
    // Calls fn(slot) for every shape of the layer whose bounds meet the box (touching included), bucket by
    // bucket in the order near meets them, each bucket in list order.
    template <class Fn>
    void overlapping(int layer, const Aabb& box, Fn&& fn) const {
        nearBuckets(layer, box, [&](std::uint32_t begin, std::uint32_t end) {
#if defined(__SSE2__)
            // Four bounds at a time; the lanes past the bucket's end read the next bucket or the padding and
            // are masked off.
            const __m128 minX = _mm_set1_ps(box.min.x), minY = _mm_set1_ps(box.min.y);
            const __m128 maxX = _mm_set1_ps(box.max.x), maxY = _mm_set1_ps(box.max.y);
            for (std::uint32_t i = begin; i < end; i += 4) {
                const __m128 meets =
                    _mm_and_ps(_mm_and_ps(_mm_cmple_ps(minX, _mm_loadu_ps(maxX_.data() + i)),
                                          _mm_cmple_ps(_mm_loadu_ps(minX_.data() + i), maxX)),
                               _mm_and_ps(_mm_cmple_ps(minY, _mm_loadu_ps(maxY_.data() + i)),
                                          _mm_cmple_ps(_mm_loadu_ps(minY_.data() + i), maxY)));
                auto bits = static_cast<unsigned>(_mm_movemask_ps(meets));
                if (end - i < 4) bits &= (1u << (end - i)) - 1;
                while (bits) {
                    fn(slots_[i + static_cast<std::uint32_t>(std::countr_zero(bits))]);
                    bits &= bits - 1;
                }
            }
#else
            for (std::uint32_t i = begin; i < end; ++i)
                if (box.min.x <= maxX_[i] && minX_[i] <= box.max.x && box.min.y <= maxY_[i] &&
                    minY_[i] <= box.max.y)
                    fn(slots_[i]);
#endif
        });
    }
    // The buckets near walks, each once, as ranges [begin, end) of filed shapes.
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
                fn(start_[k], start_[k + 1]);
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
    std::uint32_t bucketOf(int layer, std::int32_t cx, std::int32_t cy) const {
        const Table& t = tables_[layer];
        return t.base + (hash(cx, cy) & t.mask);
    }
    Aabb boundsOfFiled() const;
    Entry entry(std::uint32_t i) const {
        return {{{minX_[i], minY_[i]}, {maxX_[i], maxY_[i]}}, slots_[i]};
    }

    float cellSize_ = 0.5f, inverse_ = 2.0f;
    std::array<Table, kLayerCount> tables_{};
    std::array<Vec2, kLayerCount> reach_{};  // per layer: the largest width and height of its filed shapes
    std::vector<std::uint32_t> start_;       // per bucket: its first entry; one more at the end
    // The filed shapes, bucket after bucket, a field to an array so a bucket's bounds are read four at a
    // time; three more at the end, never meeting anything, for the last bucket's last four.
    std::vector<float> minX_, minY_, maxX_, maxY_;
    std::vector<std::uint32_t> slots_;
    std::vector<Cell> cells_;
    Aabb bounds_;
    mutable std::vector<std::uint32_t> visited_;  // per bucket: the last nearBuckets walk that met it
    mutable std::uint32_t visitStamp_ = 0;
    // Per filed shape, in the order of the members' lists, while building: where it goes.
    std::vector<std::uint32_t> bucketOfFiled_;
};

template <class Fn>
void BroadPhase::alongRay(int layer, Vec2 o, Vec2 d, float t0, float t1, const float& limit, Fn&& fn) const {
    if (tables_[layer].mask == 0) return;
    // A shape meeting cell (x, y) is filed in [x - ex, x] × [y - ey, y]. Walking the ray's cells in order,
    // each step adds one new column or row of that block, so every filing cell is looked at once.
    const std::int32_t ex = static_cast<std::int32_t>(std::ceil(reach_[layer].x * inverse_));
    const std::int32_t ey = static_cast<std::int32_t>(std::ceil(reach_[layer].y * inverse_));
    auto visit = [&](std::int32_t x, std::int32_t y) {
        const std::uint32_t k = bucketOf(layer, x, y);
        for (std::uint32_t i = start_[k]; i < start_[k + 1]; ++i)
            if (cells_[i].x == x && cells_[i].y == y) fn(entry(i));  // not another cell's shape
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
