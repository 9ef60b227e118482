/*
 * Remembers which pointer pressed first, so that only a release by that same pointer ends the
 * hold.
 */
#include "game/core/HoldButton.h"

namespace game {

void HoldButton::pointerDown(const engine::ui::PointerEvent& e) {
    if (touched) return;
    touched = held_ = true;
    pointerID = e.pointer;
}

void HoldButton::pointerUp(const engine::ui::PointerEvent& e) {
    if (!touched || e.pointer != pointerID) return;
    touched = held_ = false;
}

}  // namespace game
