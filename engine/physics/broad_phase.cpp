#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <bit>

namespace engine::physics {

void BroadPhase::build(const std::array<std::vector<std::uint32_t>, kLayerCount>& members,
                       const std::vector<Aabb>& boxOfSlot) {
    // About two buckets per shape keeps the buckets short without a large table to clear.
    std::uint32_t buckets = 0;
    std::size_t total = 0;
    for (int l = 0; l < kLayerCount; ++l) {
        const std::size_t n = members[l].size();
        const std::uint32_t count =
            n ? std::bit_ceil(static_cast<std::uint32_t>(std::max<std::size_t>(16, 2 * n))) : 0;
        tables_[l] = {buckets, count ? count - 1 : 0};
        buckets += count;
        total += n;
    }
    start_.assign(buckets + 1, 0);
    if (visited_.size() < buckets) visited_.resize(buckets, 0);

    // Each shape's cell and bucket once, counted; the counts become bucket ends; then fill from the back so
    // each bucket keeps list order.
    filing_.resize(total);
    std::size_t k = 0;
    for (int l = 0; l < kLayerCount; ++l) {
        const Table& t = tables_[l];
        Vec2 reach{};
        for (std::uint32_t slot : members[l]) {
            const Aabb& b = boxOfSlot[slot];
            reach = {std::max(reach.x, b.max.x - b.min.x), std::max(reach.y, b.max.y - b.min.y)};
            const std::int32_t cx = cellOf(b.min.x), cy = cellOf(b.min.y);
            const std::uint32_t bucket = t.base + (hash(cx, cy) & t.mask);
            filing_[k++] = {slot, bucket, cx, cy};
            ++start_[bucket];
        }
        reach_[l] = reach;
    }
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < buckets; ++i) {
        sum += start_[i];
        start_[i] = sum;
    }
    start_[buckets] = static_cast<std::uint32_t>(total);
    entries_.resize(total);
    for (std::size_t i = total; i-- > 0;) {
        const Filing& f = filing_[i];
        entries_[--start_[f.bucket]] = {boxOfSlot[f.slot], f.slot, f.cellX, f.cellY};
    }
}

}  // namespace engine::physics
