/*
 * Follows one pointer from press to release and keeps two directions, the unit direction of the
 * last drag step and a smoothed one that GetDirection moves toward it. A release clears only the
 * first, so the smoothed one fades out over later calls.
 */
#include "game/core/Touch.h"

#include "engine/core/describe.h"

namespace game {

void Touch::describe(engine::Describe<Touch>& d) {
    d.field("smooting", &Touch::smooting);
}

void Touch::onCreate() {
    isTouched = false;
    direction = smoothDirection = lastPosition = {};
    Instance = this;
}

void Touch::pointerDown(const engine::ui::PointerEvent& e) {
    if (isTouched) return;
    isTouched = true;
    pointerID = e.pointer;
    origin = lastPosition = e.position;
    direction = smoothDirection = {};
}

void Touch::pointerDrag(const engine::ui::PointerEvent& e) {
    if (!isTouched || e.pointer != pointerID) return;
    directionRaw = e.position - origin;
    // The origin advances only with a step longer than the threshold, so shorter movements add up
    // until together they count.
    if (directionRaw.length() > movementThreshold) {
        direction = directionRaw.normalized();
        origin = e.position;
    } else {
        direction = {};
    }
}

void Touch::pointerUp(const engine::ui::PointerEvent& e) {
    if (!isTouched || e.pointer != pointerID) return;
    isTouched = false;
    direction = {};
}

void Touch::frameStep(float) {
    if (!isTouched) return;
    // A finger that did not move since the last frame steers nowhere.
    if ((origin - lastPosition).length() <= kSamePosition) direction = {};
    lastPosition = origin;
}

engine::Vec2 Touch::GetDirection(float dt) {
    // With smooting at 8 and a step of 0.02 seconds, the change is at most 0.16 per call.
    smoothDirection = engine::moveTowards(smoothDirection, direction, smooting * dt);
    return smoothDirection;
}

}  // namespace game
