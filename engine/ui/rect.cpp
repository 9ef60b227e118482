/*
 * Works out an element's rectangle from its parent's, using anchors, size, pivot and position.
 */
#include "engine/ui/rect.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace engine::ui {
namespace {

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void Rect::place(Vec2 parentMin, Vec2 parentMax, float scale, Vec2& min, Vec2& max) const {
    Vec2 span = parentMax - parentMin;
    Vec2 low = parentMin + times(span, anchors.min);
    Vec2 high = parentMin + times(span, anchors.max);
    // The size adds to the anchored span: anchors 0 to 1 in a parent 100 wide with size -20 at
    // scale 1 give 80. With pivot 0.5 and position 0 that runs from 10 to 90.
    Vec2 extent = high - low + size * scale;
    // Keeps max from falling below min when a negative size exceeds the span.
    extent = {std::max(extent.x, 0.0f), std::max(extent.y, 0.0f)};
    Vec2 pivotAt = low + times(high - low, pivot) + position * scale;
    min = pivotAt - times(extent, pivot);
    max = min + extent;
}

void Anchors::describe(Describe<Anchors>& d) {
    d.field("min", &Anchors::min).field("max", &Anchors::max);
}

void Rect::describe(Describe<Rect>& d) {
    d.field("anchors", &Rect::anchors)
        .field("position", &Rect::position)
        .field("size", &Rect::size)
        .field("pivot", &Rect::pivot);
}

}  // namespace engine::ui
