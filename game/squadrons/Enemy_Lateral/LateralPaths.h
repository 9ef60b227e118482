#pragma once
// The ten paths every lateral enemy knows, and the choice among them by the name its wave pack writes:
// "path_1" .. "path_10" exactly (case and length), each with its cruise speed and its order of points;
// any other name flies the template's own path at 1.4, in order.

#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace game {

struct LateralPath {
    std::span<const engine::Vec2> points;
    float cruiseSpeed = 0;
    bool inOrder = true;  // else each next point is drawn at random
};

inline constexpr int kLateralPaths = 10;
inline constexpr float kFallbackCruiseSpeed = 1.4f;

// path_n, n from 1 to 10.
LateralPath builtInLateralPath(int n);

LateralPath chooseLateralPath(std::string_view typePath, std::span<const engine::Vec2> fallback);

// What an enemy holds as its path before it starts: five points at the origin.
std::span<const engine::Vec2> unstartedLateralPath();

}  // namespace game
