/*
 * Writes a label as one text draw item over its element's rectangle, turning its size into pixels
 * and its alignments into the draw list's Start, Center and End.
 */
#include "engine/ui/label.h"

#include "engine/core/describe.h"

namespace engine::ui {

void Label::draw(const Element& self, DrawWriter& out) const {
    // An empty label takes up no draw item at all.
    if (text.empty()) return;
    DrawItem* d = out.add(DrawItem::Kind::Text, self.min, self.max, &self);
    if (!d) return;
    // Assigning into the item's string can reuse the memory it already holds when the item is
    // overwritten in place.
    d->text.assign(text);
    d->color = color;
    // A size of 36 at a scale of 0.5 gives 18 pixels.
    d->fontSize = size * self.scale;
    d->horizontal = align == HorizontalAlign::Left    ? DrawItem::Align::Start
                    : align == HorizontalAlign::Right ? DrawItem::Align::End
                                                      : DrawItem::Align::Center;
    // Screen y grows upwards: the top is the far end.
    d->vertical = verticalAlign == VerticalAlign::Bottom ? DrawItem::Align::Start
                  : verticalAlign == VerticalAlign::Top  ? DrawItem::Align::End
                                                         : DrawItem::Align::Center;
}

void Label::describe(Describe<Label>& d) {
    d.field("text", &Label::text)
        .field("size", &Label::size)
        .field("color", &Label::color)
        .field("align", &Label::align,
               {{"left", HorizontalAlign::Left},
                {"center", HorizontalAlign::Center},
                {"right", HorizontalAlign::Right}})
        .field("verticalAlign", &Label::verticalAlign,
               {{"top", VerticalAlign::Top},
                {"middle", VerticalAlign::Middle},
                {"bottom", VerticalAlign::Bottom}});
}

}  // namespace engine::ui
