#pragma once
// An image: a sprite by name (or a plain rectangle without one), tinted by its colour and shown up to its
// fill amount in its fill direction. By default pointers pass through it to what lies below; a panel's
// backdrop that should stop them sets blocksPointer.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/widget.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

class Image : public Widget {
public:
    std::string sprite;
    Color color;
    float fillAmount = 1;  // 0..1; drawn clamped, and empty for a value that is not a number
    DrawItem::Fill fill = DrawItem::Fill::Horizontal;
    bool fillFromEnd = false;
    bool blocking = false;

    void draw(const Element& self, DrawWriter& out) const override;
    bool blocksPointer() const override { return blocking; }
    static void describe(Describe<Image>& d);
};

}  // namespace engine::ui
