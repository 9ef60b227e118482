/*
 * Turns a release over the button into a click: data calls first, then code listeners.
 */
#include "engine/ui/button.h"

#include "engine/ui/method_call_codec.h"

namespace engine::ui {

void Button::click() {
    if (!interactable) return;
    for (std::size_t i = 0; i < clickCalls.size(); ++i)
        clickCalls[i].invoke();
    clicked.fire();
}

void Button::pointerUp(const PointerEvent& e) {
    // A release that slid off also arrives here, with over false.
    if (e.over) click();
}

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable).field("click", &Button::clickCalls);
}

}  // namespace engine::ui
