/*
 * Keeps a separate object's rotation in line with the velocity of this component's own body, which
 * other code steers. frameStep() works the heading out from that velocity and eases `container`
 * toward it.
 */
#include "game/enemies/AI/FixerRotation.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "game/enemies/AI/SeekStep.h"

namespace game {

void FixerRotation::describe(engine::Describe<FixerRotation>& d) {
    d.field("container", &FixerRotation::container).field("rotationSpeed", &FixerRotation::rotationSpeed);
    d.check([](const FixerRotation& f) -> std::string {
        if (!f.container) return "field \"container\" must name the object to turn";
        return needsBody(f);
    });
}

void FixerRotation::start() {
    rb = object().getComponent<engine::Body>();
    targetRotation = 0;
}

void FixerRotation::frameStep(float dt) {
    engine::Body* b = rb.get();
    engine::Object* turned = container.get();
    // Without the zero test, atan2(0, 0) would give 0 and swing a resting object round to 0
    // degrees.
    if (!b || !turned || b->velocity == engine::Vec2{}) return;
    targetRotation = std::atan2(b->velocity.y, b->velocity.x) * engine::kRadToDeg;
    engine::Transform& t = turned->transform();
    t.setRotation(engine::nlerpAngle(t.rotation(), targetRotation, dt * rotationSpeed));
}

}  // namespace game
