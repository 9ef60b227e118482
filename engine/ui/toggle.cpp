/*
 * Flips a state on a click and shows or hides the checkmark object to match, again on every
 * enable, since the state may have come from the data.
 */
#include "engine/ui/toggle.h"

#include "engine/core/object.h"
#include "engine/ui/method_call_codec.h"

namespace engine::ui {

void Toggle::setOn(bool value) {
    if (value == on_) return;
    setOnQuietly(value);
    // The state and checkmark are already new here; each call gets value, so one that flips the
    // toggle again does not alter what the next reads.
    for (std::size_t i = 0; i < changedCalls.size(); ++i)
        changedCalls[i].invoke(Value(value));
    changed.fire(value);
}

void Toggle::setOnQuietly(bool value) {
    on_ = value;
    showCheckmark();
}

void Toggle::showCheckmark() {
    if (Object* mark = checkmark.get()) mark->setActive(on_);
}

void Toggle::onEnable() {
    showCheckmark();
}

void Toggle::pointerUp(const PointerEvent& e) {
    if (e.over && interactable) setOn(!on_);
}

void Toggle::describe(Describe<Toggle>& d) {
    d.field("on", &Toggle::on_)
        .field("interactable", &Toggle::interactable)
        .field("checkmark", &Toggle::checkmark)
        .field("changed", &Toggle::changedCalls);
}

}  // namespace engine::ui
