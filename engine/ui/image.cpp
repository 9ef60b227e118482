/*
 * Writes an image as one draw item over its element's rectangle and maps its data fields.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/describe.h"

namespace engine::ui {

void Image::draw(const Element& self, DrawWriter& out) const {
    DrawItem* d = out.add(DrawItem::Kind::Image, self.min, self.max, &self);
    // No item was handed out, so there is nothing to fill in.
    if (!d) return;
    d->sprite.assign(sprite);
    d->color = color;
    // 1.7 draws as 1 and -0.2 as 0. NaN is tested separately because comparisons with it are
    // false, so a clamp may let it through.
    d->fillAmount = std::isnan(fillAmount) ? 0.0f : clamp01(fillAmount);
    d->fill = fill;
    d->fillFromEnd = fillFromEnd;
}

void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("fill", &Image::fill,
               {{"horizontal", DrawItem::Fill::Horizontal},
                {"vertical", DrawItem::Fill::Vertical},
                {"radial", DrawItem::Fill::Radial}})
        .field("fillFromEnd", &Image::fillFromEnd)
        .field("blocksPointer", &Image::blocking);
}

}  // namespace engine::ui
