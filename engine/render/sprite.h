#pragma once
// "Sprite": draws a sprite of data/sprites.json centred on its object, tinted by a colour, turned and scaled
// with the object. Its world bounds come from the sprite's size and the object's lossy scale (and turn).
//
//     {"component": "Sprite", "fields": {"sprite": "enemy_red", "color": [1, 1, 1, 1], "flipX": false,
//      "flipY": false, "sortingLayer": "Foreground", "order": 2,
//      "material": {"textureOffset": [0, 0], "textureScale": [1, 1], "wrap": "repeat"}}}

#include <array>
#include <string_view>

#include "engine/render/drawable.h"
#include "engine/render/sprite_name.h"

namespace engine::render {

class Sprite : public Drawable {
public:
    SpriteName sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    // From code: false (logged) for an unknown name, which leaves the sprite as it was. "" clears it.
    bool setSprite(std::string_view name);
    // The sprite's size in world units, unscaled.
    Vec2 size() const { return sprite.size(); }

    // The drawn rectangle in world space: bottom-left, bottom-right, top-right, top-left of the picture as
    // the object turns and scales it (a negative scale mirrors it, as flipping does).
    std::array<Vec2, 4> corners() const;

    Kind kind() const override { return Kind::Sprite; }
    Bounds bounds() const override;
    static void describe(Describe<Sprite>& d);
};

}  // namespace engine::render
