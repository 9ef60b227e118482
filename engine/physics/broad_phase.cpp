/*
 * Files every shape's bounds into flat arrays ordered by bucket, using a counting sort over all
 * layers at once. One pass counts the shapes per bucket, a running sum turns counts into
 * positions, and a backward pass writes the entries. Each layer owns a separate range of buckets
 * and records its largest shape extent, which queries use to widen their search. The overall
 * bounds are taken last, from the finished arrays.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace engine::physics {

Aabb BroadPhase::boundsOfFiled() const {
    const std::size_t n = slots_.size();
    constexpr float kFar = std::numeric_limits<float>::infinity();
    // Inverted infinite bounds let the first shape replace them; with nothing filed they are
    // returned as they are.
    float lo[2] = {kFar, kFar}, hi[2] = {-kFar, -kFar};
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four at a time; then the lanes together, and the last few alone.
    __m128 minX = _mm_set1_ps(kFar), minY = minX, maxX = _mm_set1_ps(-kFar), maxY = maxX;
    for (; i + 4 <= n; i += 4) {
        minX = _mm_min_ps(minX, _mm_loadu_ps(minX_.data() + i));
        minY = _mm_min_ps(minY, _mm_loadu_ps(minY_.data() + i));
        maxX = _mm_max_ps(maxX, _mm_loadu_ps(maxX_.data() + i));
        maxY = _mm_max_ps(maxY, _mm_loadu_ps(maxY_.data() + i));
    }
    alignas(16) float lanes[4][4];
    _mm_store_ps(lanes[0], minX);
    _mm_store_ps(lanes[1], minY);
    _mm_store_ps(lanes[2], maxX);
    _mm_store_ps(lanes[3], maxY);
    for (int k = 0; k < 4; ++k) {
        lo[0] = std::min(lo[0], lanes[0][k]);
        lo[1] = std::min(lo[1], lanes[1][k]);
        hi[0] = std::max(hi[0], lanes[2][k]);
        hi[1] = std::max(hi[1], lanes[3][k]);
    }
#endif
    // Takes the remainder after the groups of four, or everything without SSE2. n comes from
    // slots_, so the NaN padding is not read.
    for (; i < n; ++i) {
        lo[0] = std::min(lo[0], minX_[i]);
        lo[1] = std::min(lo[1], minY_[i]);
        hi[0] = std::max(hi[0], maxX_[i]);
        hi[1] = std::max(hi[1], maxY_[i]);
    }
    return {{lo[0], lo[1]}, {hi[0], hi[1]}};
}

void BroadPhase::build(const std::array<std::vector<std::uint32_t>, kLayerCount>& members,
                       const std::vector<Aabb>& boxOfSlot, const std::vector<Cell>& cellOfSlot) {
    // About two buckets per shape keeps the buckets short without a large table to clear.
    std::uint32_t buckets = 0;
    std::size_t total = 0;
    for (int l = 0; l < kLayerCount; ++l) {
        const std::size_t n = members[l].size();
        const std::uint32_t count =
            n ? std::bit_ceil(static_cast<std::uint32_t>(std::max<std::size_t>(16, 2 * n))) : 0;
        // A power-of-two count lets the mask replace a modulo: 5 shapes get 16 buckets and mask
        // 15, 20 shapes get 64 and mask 63. The minimum of 16 means a mask of 0 can only mark an
        // empty layer.
        tables_[l] = {buckets, count ? count - 1 : 0};
        buckets += count;
        total += n;
    }
    start_.assign(buckets + 1, 0);
    if (visited_.size() < buckets) visited_.resize(buckets, 0);

    // Each shape's bucket once, counted; the counts become bucket ends; then fill from the back so each
    // bucket keeps list order.
    bucketOfFiled_.resize(total);
    std::size_t k = 0;
    for (int l = 0; l < kLayerCount; ++l) {
        const Table& t = tables_[l];
        Vec2 reach{};
        for (std::uint32_t slot : members[l]) {
            const Aabb& b = boxOfSlot[slot];
            reach = {std::max(reach.x, b.max.x - b.min.x), std::max(reach.y, b.max.y - b.min.y)};
            const Cell c = cellOfSlot[slot];
            const std::uint32_t bucket = t.base + (hash(c.x, c.y) & t.mask);
            bucketOfFiled_[k++] = bucket;
            ++start_[bucket];
        }
        reach_[l] = reach;
    }
    std::uint32_t sum = 0;
    // Counts 2, 0, 3 become ends 2, 2, 5; the fill below lowers each end to its bucket's start,
    // giving 0, 2, 2.
    for (std::uint32_t i = 0; i < buckets; ++i) {
        sum += start_[i];
        start_[i] = sum;
    }
    start_[buckets] = static_cast<std::uint32_t>(total);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    for (auto* v : {&minX_, &minY_, &maxX_, &maxY_}) {
        v->resize(total + 3);
        // Comparisons with NaN are false, so a four-wide read running past the last shape finds no
        // overlap there.
        std::fill(v->end() - 3, v->end(), kNaN);
    }
    slots_.resize(total);
    cells_.resize(total);
    // Must run in the exact reverse of the counting loops, because k steps back through
    // bucketOfFiled_ to pair each shape with its bucket.
    for (int l = kLayerCount; l-- > 0;)
        for (std::size_t i = members[l].size(); i-- > 0;) {
            const std::uint32_t slot = members[l][i];
            const std::uint32_t at = --start_[bucketOfFiled_[--k]];
            const Aabb& b = boxOfSlot[slot];
            minX_[at] = b.min.x;
            minY_[at] = b.min.y;
            maxX_[at] = b.max.x;
            maxY_[at] = b.max.y;
            slots_[at] = slot;
            cells_[at] = cellOfSlot[slot];
        }
    bounds_ = boundsOfFiled();
}

}  // namespace engine::physics
