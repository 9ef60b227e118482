#pragma once
// How a drawing samples its texture: an offset and a scale of the texture coordinates, and whether the
// picture repeats past its edges (scrolling backdrops, beams) or stops at them.
//
//     "material": {"texture": "beam_blue", "textureOffset": [0, 0], "textureScale": [4, 1], "wrap": "repeat"}
//
// Coordinates run 0..1 across the drawing: left to right and bottom to top for a sprite, start to end and
// one side to the other for a line or trail. A sprite's texture is its own sprite; "texture" is the picture
// of lines and trails (none: plain colour).

#include "engine/core/math.h"
#include "engine/render/sprite_name.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::render {

enum class Wrap { Clamp, Repeat };

struct Material {
    SpriteName texture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    Wrap wrap = Wrap::Clamp;

    static void describe(Describe<Material>& d);
};

}  // namespace engine::render
