/*
 * Sets the reference size once, at start; an object without a canvas is left alone.
 */
#include "game/frontend/HandleCanvas.h"

#include "engine/core/object.h"

namespace game {

void HandleCanvas::start() {
    scaler = object().getComponent<engine::ui::Canvas>();
    if (engine::ui::Canvas* c = scaler.get()) c->referenceSize = kReferenceSize;
}

}  // namespace game
