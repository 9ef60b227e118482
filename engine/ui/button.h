#pragma once
// A button: a down and an up on it is a click, which makes its calls from the data and then tells its
// listeners. A button that is not interactable still takes presses (nothing below it is pressed) and ignores
// them.

#include <vector>

#include "engine/ui/event.h"
#include "engine/ui/method_call.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

class Button : public Widget, public PointerListener {
public:
    bool interactable = true;
    std::vector<MethodCall> clickCalls;
    Event<> clicked;

    // As if pressed and released on it; nothing while it is not interactable.
    void click();

    void pointerUp(const PointerEvent& e) override;
    bool acceptsInput() const override { return interactable; }
    bool onlyClicks() const override { return true; }
    static void describe(Describe<Button>& d);
};

}  // namespace engine::ui
