#pragma once
// Exact tests on shapes in world space: circles and convex polygons (boxes are four-point polygons).
// Touching counts as overlapping, and a point on the outline counts as inside.

#include <cstdint>
#include <optional>

#include "engine/core/math.h"

namespace engine::physics {

struct Aabb {
    Vec2 min, max;
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// A circle (count == 0) or a convex polygon with its points counter-clockwise.
struct ShapeView {
    Vec2 center;
    float radius = 0;
    const Vec2* points = nullptr;
    std::uint32_t count = 0;

    bool isCircle() const { return count == 0; }
};

Aabb boundsOf(const ShapeView& s);
bool overlap(const ShapeView& a, const ShapeView& b);
bool contains(const ShapeView& s, Vec2 point);

struct RayContact {
    float distance;
    Vec2 normal;  // unit, pointing out of the shape
};

// Where the ray origin + direction × t (direction of unit length, 0 <= t <= maxDistance) first enters the
// shape. Nothing when it misses, and nothing when the origin is inside: a cast never hits what it starts in.
std::optional<RayContact> castRay(const ShapeView& s, Vec2 origin, Vec2 direction, float maxDistance);

// Reverses points that run clockwise, so a flipped object keeps outward edge normals.
void makeCounterClockwise(Vec2* points, std::uint32_t count);

}  // namespace engine::physics
