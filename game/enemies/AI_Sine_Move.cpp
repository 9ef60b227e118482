/*
 * Steers a diver through two phases told apart by `attak`: `AI_Hor` weaves it while the flag is
 * off, and `AttakPlayer` chases the ship once an attack zone has set it. Both are called every
 * frame and the one whose turn it isn't returns at once. Within a run the flag only goes from off
 * to on, so a diver never returns to weaving.
 */
#include "game/enemies/AI_Sine_Move.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ObjectPool.h"

namespace game {

void AI_Sine_Move::describe(engine::Describe<AI_Sine_Move>& d) {
    using A = AI_Sine_Move;
    d.field("speed", &A::speed)
        .field("sinAmplitude", &A::sinAmplitude)
        .field("sinFrequency", &A::sinFrequency)
        .field("Explosion", &A::Explosion);
}

void AI_Sine_Move::start() {
    if (auto* rb = object().getComponent<engine::Body>()) rb->velocity = engine::Vec2{0, -1} * kDrift;
    time = 0;
    attak = false;
}

void AI_Sine_Move::frameStep(float dt) {
    time += dt;
    AI_Hor(dt);
    AttakPlayer(dt);
}

void AI_Sine_Move::AI_Hor(float dt) {
    if (attak) return;
    engine::Transform& t = transform();
    engine::Vec2 right = t.right();
    // Last frame's offset is taken back before the new one is added; otherwise the offsets would
    // pile up instead of swinging about the path.
    t.translate(right * -horizontalOffset);
    t.translate(t.up() * (-speed * dt));
    // With sinFrequency 1 the swing peaks at 1 s and repeats every 4 s.
    horizontalOffset = sinAmplitude * std::sin(time * sinFrequency * 0.5f * engine::kPi);
    t.translate(right * horizontalOffset);
}

void AI_Sine_Move::AttakPlayer(float dt) {
    if (!attak) return;
    target = world().findWithTag("Player");
    engine::Object* ship = target.get();
    if (!ship) {
        // It waits where it is for a ship to chase.
        if (!toldNoShip_) engine::log::info(object().path() + ": no ship to chase");
        // Keeps the message to one per diver instead of one per frame.
        toldNoShip_ = true;
        return;
    }
    engine::Vec2 here = transform().position().xy(), there = ship->transform().position().xy();
    engine::Vec2 d = (there - here).normalized();
    // The extra 90 degrees makes the diver's down side face the ship: a ship straight below gives
    // -90 + 90 = 0, no turn.
    transform().setRotation(std::atan2(d.y, d.x) * 57.29578f + 90);
    float step = dt * static_cast<float>(engine::random().range(3, 5));
    transform().setPosition(engine::Vec3{engine::moveTowards(here, there, step), 0});
}

void AI_Sine_Move::explode(engine::Object* alsoRemove) {
    if (Explosion) world().instantiate(Explosion, transform().position(), transform().rotation());
    removeObject(object());
    // Whatever struck it goes too, except the ship's own beam.
    if (alsoRemove) removeObjectSparingShip(*alsoRemove);
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->ScoreIncrease(kScore);
}

void AI_Sine_Move::onTriggerEnter(engine::Collider& other) {
    // Several colliders can touch it before the removal takes effect; without this test each would
    // explode it and score again.
    if (object().destroyRequested() || !object().activeInHierarchy()) return;
    if (other.compareTag("PlayerLaser"))
        explode(&other.object());
    else if (other.compareTag("Player"))
        explode(nullptr);  // it rams the ship: only the diver goes
    else if (other.compareTag("Attak"))
        attak = true;
}

}  // namespace game
