#pragma once
// A horizontal slider with a value from 0 to 1. A press or a drag on it sets the value from the pointer's
// place along it. The changed event (calls from the data with the value, then listeners) fires only when the
// value really changes, from the pointer or from code. Its fill image shows the value; its handle's anchors
// follow it.

#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/event.h"
#include "engine/ui/method_call.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

class Image;
class Rect;

class Slider : public Widget, public PointerListener {
public:
    bool interactable = true;
    Ref<Image> fillImage;
    Ref<Rect> handle;
    std::vector<MethodCall> changedCalls;
    Event<float> changed;

    float value() const { return value_; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void setValue(float v);
    // Without the changed event.
    void setValueQuietly(float v);

    void arrange(const Element& self) override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    bool acceptsInput() const override { return interactable; }
    static void describe(Describe<Slider>& d);

private:
    bool store(float v);
    void setFromPointer(Vec2 position);
    float value_ = 0;
    float left_ = 0, right_ = 0;  // the track on screen, from the last refresh
};

}  // namespace engine::ui
