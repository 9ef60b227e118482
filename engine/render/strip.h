#pragma once
// A line or trail as the drawing code takes it: points from start to end, each with its width and colour.

#include <vector>

#include "engine/core/math.h"

namespace engine::render {

struct StripPoint {
    Vec2 position;
    float width = 0;
    Color color;
};

using Strip = std::vector<StripPoint>;

}  // namespace engine::render
