/*
 * Places a sprite in the world: its size, scaled and turned with the object, gives four corners,
 * and its bounds are the upright box around them. Both are worked out afresh on each call from the
 * object's transform.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/drawable_describe.h"

namespace engine::render {

bool Sprite::setSprite(std::string_view name) {
    if (name.empty()) {
        sprite = {};
        return true;
    }
    SpriteName s = SpriteName::resolve(world(), name);
    // Returns before the assignment, so a failed lookup keeps the old sprite.
    if (s.empty()) return false;
    sprite = s;
    return true;
}

std::array<Vec2, 4> Sprite::corners() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Vec2 half{size().x * 0.5f * scale.x, size().y * 0.5f * scale.y};
    Vec2 centre = t.position().xy();
    // One turn for all four corners: bullets ask for their box every frame by the thousand.
    const float angle = t.rotation() * kDegToRad;
    const float c = std::cos(angle), s = std::sin(angle);
    auto turned = [&](Vec2 v) { return centre + Vec2{v.x * c - v.y * s, v.x * s + v.y * c}; };
    return {turned({-half.x, -half.y}), turned({half.x, -half.y}), turned({half.x, half.y}),
            turned({-half.x, half.y})};
}

Bounds Sprite::bounds() const {
    auto c = corners();
    Vec2 lo = c[0], hi = c[0];
    // Min and max over all corners, since a turn or negative scale changes which one is leftmost:
    // a 2 by 1 sprite turned 90 degrees gets half extents 0.5 and 1.
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float z = transform().position().z;
    return {{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, z}, {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, 0}};
}

void Sprite::describe(Describe<Sprite>& d) {
    describeDrawable(d);
    d.field("sprite", &Sprite::sprite)
        .field("color", &Sprite::color)
        .field("flipX", &Sprite::flipX)
        .field("flipY", &Sprite::flipY);
}

}  // namespace engine::render
