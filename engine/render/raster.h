#pragma once
// Turns a sprite's shape into pixels. The desktop window makes its textures from these; nothing here needs a
// window, so the pictures can be checked headless.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

struct SpriteDef;

// RGBA bytes, top row first, straight (not premultiplied) alpha.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Color at(int x, int y) const;
};

// Draws the sprite at this many pixels per world unit, shrunk if needed so neither side exceeds maxSide.
Pixels rasterize(const SpriteDef& def, float pixelsPerUnit, int maxSide = 1024);

}  // namespace engine::render
