/*
 * Draws one spin rate at start and applies it to the target object each frame, for as long as that
 * object exists.
 */
#include "game/enemies/AI/RandomRotation.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"

namespace game {

void RandomRotation::describe(engine::Describe<RandomRotation>& d) {
    d.field("target", &RandomRotation::target).field("speedRotMax", &RandomRotation::speedRotMax);
    d.check([](const RandomRotation& r) -> std::string {
        return r.target ? "" : "field \"target\" must name the object to spin";
    });
}

void RandomRotation::start() {
    // The sign gives the direction: with the default 90 the rate falls between −90 and 90.
    speedRot = engine::random().range(-speedRotMax, speedRotMax);
}

void RandomRotation::frameStep(float dt) {
    if (engine::Object* t = target.get()) t->transform().rotate(speedRot * dt);
}

}  // namespace game
