/*
 * Moves a body at constant speed while a randomly drifting angle pulls its heading about. The pull
 * is blended into the velocity each frame, so the body's real direction trails behind
 * `wanderAngle`.
 */
#include "game/enemies/AI/Wander.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/enemies/AI/SeekStep.h"

namespace game {

void Wander::describe(engine::Describe<Wander>& d) {
    d.field("speed", &Wander::speed)
        .field("wanderStrength", &Wander::wanderStrength)
        .field("wanderAngleDisplacement", &Wander::wanderAngleDisplacement);
    d.check([](const Wander& w) { return needsBody(w); });
}

void Wander::start() {
    rb = object().getComponent<engine::Body>();
    float a = engine::random().range(0.0f, 2 * engine::kPi);
    if (engine::Body* b = rb.get()) b->velocity = engine::Vec2{std::cos(a), std::sin(a)} * speed;
    // Starting the pull along the velocity avoids a turn in the first frames.
    wanderAngle = a;
}

void Wander::frameStep(float) {
    engine::Body* b = rb.get();
    if (!b) return;
    wanderAngle += engine::random().range(-wanderAngleDisplacement, wanderAngleDisplacement);
    engine::Vec2 pull{std::cos(wanderAngle), std::sin(wanderAngle)};
    b->velocity = (b->velocity + pull * wanderStrength).normalized() * speed;
}

void Wander::onCollisionEnter(engine::Collider&) {
    if (engine::Body* b = rb.get()) b->velocity = -b->velocity;
    // Half a turn keeps the pull in line with the reversed velocity; otherwise it would bend the
    // body back toward what it hit.
    wanderAngle += engine::kPi;
}

}  // namespace game
