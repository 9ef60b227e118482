// Ray, line and circle queries over the broad phase.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_system.h"

namespace engine {

namespace {

// The part [t0, t1] of the ray inside the box; false when it misses.
bool clipToBox(const physics::Aabb& box, Vec2 o, Vec2 d, float& t0, float& t1) {
    // The caller's t0 and t1 seed the range and are narrowed axis by axis, so what is left is the
    // overlap of that range with both slabs.
    const float origin[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
    const float lo[2] = {box.min.x, box.min.y}, hi[2] = {box.max.x, box.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this axis cannot be divided by its zero component; it misses unless
        // its origin already lies between the two sides.
        if (dir[axis] == 0) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - origin[axis]) / dir[axis];
        float tb = (hi[axis] - origin[axis]) / dir[axis];
        // A negative direction meets the high side first: from 5 heading -1 into 1..3, ta is 4 and
        // tb is 2, swapped to enter at 2 and leave at 4.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

template <class Fn>
void forEachLayer(LayerMask mask, Fn&& fn) {
    for (int l = 0; l < kLayerCount; ++l)
        if (mask & maskOf(static_cast<Layer>(l))) fn(l);
}

}  // namespace

// Feeds each candidate once to the exact ray test and calls onHit for the hits. What onHit returns
// becomes the new limit, so a caller shortens the ray by returning a smaller distance or keeps it
// by returning the same one. Distances come out in world units only if d has length 1.
template <class OnHit>
void PhysicsSystem::castAlong(Vec2 o, Vec2 d, float limit, LayerMask mask, OnHit&& onHit) {
    const std::uint32_t stamp = nextStamp();
    auto test = [&](std::uint32_t slot) {
        // A slot freed and reused since the last sync can stand both in pending_ and in an old
        // member list; the stamp lets it through once, and the layer is read from the proxy, not
        // from the list.
        if (stamps_[slot] == stamp) return;
        stamps_[slot] = stamp;
        if (!queryable(slot) || !(mask & maskOf(proxies_[slot].layer))) return;
        if (auto hit = physics::castRay(view(slot), o, d, limit)) limit = onHit(slot, *hit);
    };
    // Colliders switched on since the sync, and the large ones, are not in the buckets.
    for (std::uint32_t slot : pending_)
        test(slot);
    forEachLayer(mask, [&](int l) {
        for (std::uint32_t slot : largeMembers_[l])
            test(slot);
    });
    if (grid_.empty()) return;
    // Starts from the limit as the pending and large colliders left it, so a near hit among them
    // already shortens the grid walk.
    float t0 = 0, t1 = limit;
    if (!clipToBox(grid_.bounds(), o, d, t0, t1)) return;
    // Estimates the columns plus rows crossed: with d = (0.6, 0.8), a stretch of 10 and cells of
    // 0.5 this gives 1.4 * 10 / 0.5 + 2 = 30.
    const float cells = (std::fabs(d.x) + std::fabs(d.y)) * (t1 - t0) / grid_.cellSize() + 2;
    forEachLayer(mask, [&](int l) {
        // Past this many cells, testing each filed member of the layer replaces the bucket walk.
        if (cells > static_cast<float>(physics::BroadPhase::kMaxCellsPerQuery)) {
            for (std::uint32_t slot : gridMembers_[l])
                test(slot);
            return;
        }
        grid_.alongRay(l, o, d, t0, t1, limit, [&](const physics::Entry& e) {
            float enter = 0, leave = limit;  // the bounds first: most shapes beside the ray end here
            if (clipToBox(e.box, o, d, enter, leave)) test(e.slot);
        });
    });
}

RayHit PhysicsSystem::rayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    RayHit best;
    const Vec2 d = direction.normalized();
    // Written as a negation so that a NaN distance is refused too; zero and infinity pass.
    if (d == Vec2{} || !(distance >= 0)) return best;
    syncForQuery();
    std::uint32_t bestSlot = UINT32_MAX;
    physics::RayContact bestContact{};
    castAlong(origin, d, distance, mask, [&](std::uint32_t slot, const physics::RayContact& c) {
        if (bestSlot == UINT32_MAX || c.distance < bestContact.distance) {
            bestSlot = slot;
            bestContact = c;
        }
        // Anything beyond the nearest hit so far no longer matters, so it becomes the limit.
        return bestContact.distance;
    });
    if (bestSlot == UINT32_MAX) return best;
    best.point = origin + d * bestContact.distance;
    best.normal = bestContact.normal;
    best.distance = bestContact.distance;
    best.collider = proxies_[bestSlot].collider;
    return best;
}

void PhysicsSystem::lineCast(Vec2 from, Vec2 to, LayerMask mask, std::vector<RayHit>& out) {
    out.clear();
    const Vec2 delta = to - from;
    const float length = delta.length();
    if (!(length > 0)) return;
    const Vec2 d = delta / length;
    syncForQuery();
    castAlong(from, d, length, mask, [&](std::uint32_t slot, const physics::RayContact& c) {
        RayHit& h = out.emplace_back();
        h.point = from + d * c.distance;
        h.normal = c.normal;
        h.distance = c.distance;
        h.collider = proxies_[slot].collider;
        // The unchanged limit keeps every hit along the segment, not just the nearest.
        return length;
    });
    // Hits arrive in list and bucket order; those at equal distance end up in no particular order.
    std::sort(out.begin(), out.end(),
              [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
}

void PhysicsSystem::overlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) {
    out.clear();
    // Radius 0 is accepted; a negative or NaN radius leaves the list empty.
    if (!(radius >= 0) || !std::isfinite(center.x) || !std::isfinite(center.y)) return;
    syncForQuery();
    const physics::ShapeView probe{center, radius};
    const physics::Aabb box = physics::boundsOf(probe);
    const std::uint32_t stamp = nextStamp();
    auto test = [&](std::uint32_t slot) {
        if (stamps_[slot] == stamp) return;
        stamps_[slot] = stamp;
        // Cheapest checks first: the exact shape test runs only when the boxes overlap.
        if (!queryable(slot) || !(mask & maskOf(proxies_[slot].layer)) || !boxes_[slot].overlaps(box) ||
            !physics::overlap(view(slot), probe))
            return;
        out.push_back(proxies_[slot].collider);
    };
    for (std::uint32_t slot : pending_)
        test(slot);
    forEachLayer(mask, [&](int l) {
        for (std::uint32_t slot : largeMembers_[l])
            test(slot);
    });
    forEachLayer(mask, [&](int l) {
        // Decided per layer: a circle that spans too many cells walks the member list instead.
        if (grid_.cellsNear(l, box) > physics::BroadPhase::kMaxCellsPerQuery) {
            for (std::uint32_t slot : gridMembers_[l])
                test(slot);
            return;
        }
        grid_.near(l, box, [&](const physics::Entry& e) {
            if (e.box.overlaps(box)) test(e.slot);
        });
    });
}

}  // namespace engine
