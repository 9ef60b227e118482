#pragma once
// The rectangle of a UI element, relative to its parent's. The anchors are fractions of the parent's
// rectangle; with both at one point, size is the element's size; apart, size is added to the span between
// them. position moves the pivot from its place between the anchors. Canvas units, y up. An element without
// a Rect fills its parent. The object's scale grows the rectangle about its pivot.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

struct Anchors {
    Vec2 min{0, 0};
    Vec2 max{1, 1};
    static void describe(Describe<Anchors>& d);
};

class Rect : public Component {
public:
    Anchors anchors;
    Vec2 position;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};

    // This rectangle inside the parent's (screen pixels), with canvas units worth `scale` pixels.
    void place(Vec2 parentMin, Vec2 parentMax, float scale, Vec2& min, Vec2& max) const;

    // Where the last refresh of the UI put it on screen.
    Vec2 screenMin() const { return screenMin_; }
    Vec2 screenMax() const { return screenMax_; }

    static void describe(Describe<Rect>& d);

private:
    friend class UiSystem;
    Vec2 screenMin_, screenMax_;
};

}  // namespace engine::ui
