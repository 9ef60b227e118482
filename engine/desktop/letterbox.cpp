/*
 * Computes the view's scale and offset for a window and converts points both ways, flipping y
 * because the two origins lie at opposite ends.
 */
#include "engine/desktop/letterbox.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace engine::desktop {

using render::kScreenHeight;
using render::kScreenWidth;

Letterbox Letterbox::fit(Vec2 windowSize) {
    Letterbox b;
    // A 1080 x 1200 window gives min(2, 1.25) = 1.25. The lower bound keeps toLogical from
    // dividing by zero.
    b.scale = std::max(1e-3f, std::min(windowSize.x / kScreenWidth, windowSize.y / kScreenHeight));
    b.offset = {(windowSize.x - kScreenWidth * b.scale) / 2, (windowSize.y - kScreenHeight * b.scale) / 2};
    return b;
}

Vec2 Letterbox::toLogical(Vec2 window) const {
    return {(window.x - offset.x) / scale, kScreenHeight - (window.y - offset.y) / scale};
}

Vec2 Letterbox::toWindow(Vec2 logical) const {
    return {offset.x + logical.x * scale, offset.y + (kScreenHeight - logical.y) * scale};
}

Vec2 Letterbox::viewSize() const {
    return {kScreenWidth * scale, kScreenHeight * scale};
}

}  // namespace engine::desktop
