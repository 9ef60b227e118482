/*
 * Fills draw items in a reused list, where count_ marks the next slot to overwrite and the vector
 * grows only when no old slot is left.
 */
#include "engine/ui/widget.h"

namespace engine::ui {

DrawItem* DrawWriter::add(DrawItem::Kind kind, Vec2 min, Vec2 max, const Element* clipOf) {
    bool clip = clipOf && clipOf->clipped;
    // Leaving before count_ moves means a hidden item uses up no slot; one that just touches the
    // clip edge is kept.
    if (clip && (max.x < clipOf->clipMin.x || min.x > clipOf->clipMax.x || max.y < clipOf->clipMin.y ||
                 min.y > clipOf->clipMax.y))
        return nullptr;
    if (count_ == out_.size()) out_.emplace_back();
    DrawItem& d = out_[count_++];
    // Field by field, so the strings keep their memory.
    d.kind = kind;
    d.min = min;
    d.max = max;
    d.color = {};
    d.clip = clip;
    d.clipMin = clip ? clipOf->clipMin : Vec2{};
    d.clipMax = clip ? clipOf->clipMax : Vec2{};
    d.sprite.clear();
    d.fillAmount = 1;
    d.fill = DrawItem::Fill::Horizontal;
    d.fillFromEnd = false;
    d.text.clear();
    d.fontSize = 24;
    d.horizontal = DrawItem::Align::Center;
    d.vertical = DrawItem::Align::Center;
    // Valid only until the next add(), which may grow the vector and move its items.
    return &d;
}

}  // namespace engine::ui
