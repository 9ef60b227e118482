/*
 * Steers a body toward or away from the object tagged "Player", using seekVelocity each frame. The
 * target is looked up at start and again whenever the reference is empty, so a ship that appears
 * later is picked up.
 */
#include "game/enemies/AI/Seek.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/AI/SeekStep.h"

namespace game {

void Seek::describe(engine::Describe<Seek>& d) {
    d.field("speed", &Seek::speed)
        .field("seekStrength", &Seek::seekStrength)
        .field("arrivalRadius", &Seek::arrivalRadius)
        .field("predictionRadius", &Seek::predictionRadius)
        .field("predictionStrength", &Seek::predictionStrength)
        .field("isFlee", &Seek::isFlee)
        .field("isPredictive", &Seek::isPredictive);
    d.check([](const Seek& s) { return needsBody(s); });
}

void Seek::start() {
    target = world().findWithTag("Player");
    rb = object().getComponent<engine::Body>();
    if (engine::Body* b = rb.get()) b->velocity = {speed, 0};
}

void Seek::frameStep(float) {
    if (!target) target = world().findWithTag("Player");
    engine::Object* ship = target.get();
    engine::Body* b = rb.get();
    if (!ship) {
        // Logged once in the component's life, since the flag is not cleared when a ship turns up.
        if (!toldNoShip_) engine::log::info(object().path() + ": no ship to chase");
        toldNoShip_ = true;
        return;
    }
    if (!b) return;
    engine::Vec2 here = transform().position().xy();
    engine::Vec2 p = ship->transform().position().xy();
    float distance = engine::distance(here, p);
    if (isPredictive) {
        auto* shipBody = ship->getComponent<engine::Body>();
        engine::Vec2 u = shipBody ? shipBody->velocity.normalized() : engine::Vec2{};
        // The lead shrinks as the ship gets near: at distance 2, radius 4 and strength 3 it is 1.5
        // units along the ship's heading. A radius of 0 takes the other branch, so nothing is
        // divided by zero.
        float k = distance < predictionRadius ? distance / predictionRadius : 1;
        p += u * (k * predictionStrength);
    }
    b->velocity = seekVelocity(here, b->velocity, p, speed, seekStrength, isFlee);
    // Replaces the `speed` length with distance / arrivalRadius, which is below 1: at distance 1
    // and radius 4 the body moves at 0.25.
    if (arrivalRadius > 0 && distance < arrivalRadius && !isFlee)
        b->velocity = b->velocity.normalized() * (distance / arrivalRadius);
}

}  // namespace game
