/*
 * Turns the pointer's horizontal place on the track into a value and mirrors that value in the
 * fill image and the handle. Presses, drags and setValue all pass through store, which decides
 * whether the value changed and so whether setValue goes on to its events. Each layout calls
 * arrange, which records the edges that setFromPointer divides by.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/method_call_codec.h"
#include "engine/ui/rect.h"

namespace engine::ui {

bool Slider::store(float v) {
    if (std::isnan(v)) return false;
    v = clamp01(v);
    if (v == value_) return false;
    value_ = v;
    return true;
}

void Slider::setValue(float v) {
    if (!store(v)) return;
    float now = value_;  // listeners may set it again
    for (std::size_t i = 0; i < changedCalls.size(); ++i)
        changedCalls[i].invoke(Value(now));
    changed.fire(now);
}

void Slider::setValueQuietly(float v) {
    store(v);
}

void Slider::arrange(const Element& self) {
    left_ = self.min.x;
    right_ = self.max.x;
    if (Image* f = fillImage.get()) f->fillAmount = value_;
    if (Rect* h = handle.get()) h->anchors.min.x = h->anchors.max.x = value_;
}

// On a track from 200 to 600, a pointer at 300 gives 0.25 and one at 700 gives 1.25, clamped to 1.
// Without width, as before the first layout, it does nothing.
void Slider::setFromPointer(Vec2 position) {
    if (!interactable || right_ <= left_) return;
    setValue((position.x - left_) / (right_ - left_));
}

void Slider::pointerDown(const PointerEvent& e) {
    setFromPointer(e.position);
}
void Slider::pointerDrag(const PointerEvent& e) {
    setFromPointer(e.position);
}

void Slider::describe(Describe<Slider>& d) {
    d.field("value", &Slider::value_)
        .field("interactable", &Slider::interactable)
        .field("fill", &Slider::fillImage)
        .field("handle", &Slider::handle)
        .field("changed", &Slider::changedCalls)
        .check([](const Slider& s) {
            return s.value_ >= 0 && s.value_ <= 1 ? std::string() : "value must be between 0 and 1";
        });
}

}  // namespace engine::ui
