#pragma once
// Headings of the barrage: degrees, 0 pointing up (+y), counter-clockwise positive, so heading h flies along
// (-sin h, cos h).

#include <cmath>

#include "engine/core/math.h"

namespace game {

// The direction of heading h.
inline engine::Vec2 headingDirection(float h) {
    return engine::upFromAngle(h);
}

// The angle in degrees between two vectors, 0..180; 0 when the product of their lengths is below 1e-15.
inline float unsignedAngle(engine::Vec3 a, engine::Vec3 b) {
    float denominator = std::sqrt((a.x * a.x + a.y * a.y + a.z * a.z) * (b.x * b.x + b.y * b.y + b.z * b.z));
    if (denominator < 1e-15f) return 0;
    float c = (a.x * b.x + a.y * b.y + a.z * b.z) / denominator;
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * engine::kRadToDeg;
}

// The heading that points along v: its angle from up, negative to the right.
inline float headingAlong(engine::Vec2 v) {
    float a = unsignedAngle({0, 1, 0}, {v.x, v.y, 0});
    return v.x > 0 ? -a : a;
}

}  // namespace game
