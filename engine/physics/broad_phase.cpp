#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <bit>

namespace engine::physics {

void BroadPhase::build(const std::array<std::vector<std::uint32_t>, kLayerCount>& members,
                       const std::vector<Aabb>& boxOfSlot) {
    // About two buckets per shape keeps the buckets short without a large table to clear.
    std::uint32_t buckets = 0;
    for (int l = 0; l < kLayerCount; ++l) {
        const std::size_t n = members[l].size();
        const std::uint32_t count =
            n ? std::bit_ceil(static_cast<std::uint32_t>(std::max<std::size_t>(16, 2 * n))) : 0;
        tables_[l] = {buckets, count ? count - 1 : 0};
        buckets += count;
        Vec2 reach{};
        for (std::uint32_t slot : members[l]) {
            const Aabb& b = boxOfSlot[slot];
            reach = {std::max(reach.x, b.max.x - b.min.x), std::max(reach.y, b.max.y - b.min.y)};
        }
        reach_[l] = reach;
    }
    start_.assign(buckets + 1, 0);

    // Count, turn the counts into bucket ends, then fill from the back so each bucket keeps list order.
    std::uint32_t total = 0;
    auto keyOf = [this](int l, const Aabb& b) {
        const Table& t = tables_[l];
        return t.base + (hash(cellOf(b.min.x), cellOf(b.min.y)) & t.mask);
    };
    for (int l = 0; l < kLayerCount; ++l)
        for (std::uint32_t slot : members[l]) {
            ++start_[keyOf(l, boxOfSlot[slot])];
            ++total;
        }
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < buckets; ++i) {
        sum += start_[i];
        start_[i] = sum;
    }
    start_[buckets] = total;
    entries_.resize(total);
    for (int l = 0; l < kLayerCount; ++l)
        for (auto it = members[l].rbegin(); it != members[l].rend(); ++it) {
            const Aabb& b = boxOfSlot[*it];
            entries_[--start_[keyOf(l, b)]] = {b, *it, cellOf(b.min.x), cellOf(b.min.y)};
        }
}

}  // namespace engine::physics
