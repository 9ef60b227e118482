/*
 * Gives its object's body one downward velocity at start and never touches it again, so later
 * changes to `speed` have no effect.
 */
#include "game/enemies/AI/PlatformBaseController.h"

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/physics/body.h"

namespace game {

void PlatformBaseController::describe(engine::Describe<PlatformBaseController>& d) {
    d.field("speed", &PlatformBaseController::speed);
    // The empty string means the check passed; start() itself quietly does nothing without a body.
    d.check([](const PlatformBaseController& p) -> std::string {
        return p.object().getComponent<engine::Body>() ? "" : "needs a Body on its object to fall";
    });
}

void PlatformBaseController::start() {
    if (auto* body = object().getComponent<engine::Body>()) body->velocity = engine::Vec2{0, -1} * speed;
}

}  // namespace game
