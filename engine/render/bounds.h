#pragma once
// An axis-aligned box in world space: what a drawing covers, or what a camera sees.

#include <cmath>

#include "engine/core/math.h"

namespace engine::render {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half sizes, never negative

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    // Boxes that only touch count as meeting.
    bool intersects(const Bounds& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y &&
               std::abs(center.z - o.center.z) <= extents.z + o.extents.z;
    }
    bool contains(Vec3 p) const {
        return std::abs(p.x - center.x) <= extents.x && std::abs(p.y - center.y) <= extents.y &&
               std::abs(p.z - center.z) <= extents.z;
    }
};

}  // namespace engine::render
