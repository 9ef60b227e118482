#pragma once
// Where the 540 x 960 view sits in a window of any size: scaled as large as fits, centred, with bars on the
// sides or above and below. Window coordinates have their origin at the top-left, logical ones at the
// bottom-left.

#include "engine/core/math.h"

namespace engine::desktop {

struct Letterbox {
    float scale = 1;  // window units per logical pixel
    Vec2 offset;      // the view's top-left corner in the window

    static Letterbox fit(Vec2 windowSize);
    Vec2 toLogical(Vec2 window) const;
    Vec2 toWindow(Vec2 logical) const;
    // The view's rectangle in the window: top-left corner and size.
    Vec2 viewSize() const;
};

}  // namespace engine::desktop
