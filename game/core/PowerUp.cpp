/*
 * Moves a pickup by a random push first and a steady fall afterwards. For a coin the physics step
 * counts timeUp down, then rewrites the fall velocity, and lets the magnet move the transform
 * directly while the manager's effectMagnete is set. The frame step refreshes the ship reference
 * that the magnet reads.
 */
#include "game/core/PowerUp.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/ManagerGeneraly.h"

namespace game {
namespace {

// The burst: a force of speedMulti times a random push, whole numbers from -60..59 across and -90..89 up.
constexpr int kPushX = 60, kPushY = 90;
constexpr float kSpeedMultiMin = 1.5f, kSpeedMultiMax = 3;

}  // namespace

void PowerUp::describe(engine::Describe<PowerUp>& d) {
    d.field("isCoin", &PowerUp::isCoin).field("speedDown", &PowerUp::speedDown);
}

void PowerUp::burst() {
    engine::Body* b = rbPowerup.get();
    if (!b) return;
    engine::Vec2 push{static_cast<float>(engine::random().range(-kPushX, kPushX - 1)),
                      static_cast<float>(engine::random().range(-kPushY, kPushY - 1))};
    b->addForce(push * speedMulti);
}

void PowerUp::onEnable() {
    timeUp = kBurstSeconds;
    rbPowerup = object().getComponent<engine::Body>();
    // Each appearance bursts from rest, whatever the coin was doing when it last went.
    if (engine::Body* b = rbPowerup.get()) b->velocity = {};
    // On the first enabling speedMulti is still 0, so this push adds no force and start gives a
    // coin its real one. Later enablings reuse the multiplier drawn then.
    burst();
}

void PowerUp::start() {
    singPU = this;
    accelerator = kAcceleratorStart;
    timeUp = kBurstSeconds;
    speedCoins = kMagnetSpeed;
    // Must come before the burst below, which scales its push by it: a push of 40 with a
    // multiplier of 2 becomes a force of 80.
    speedMulti = engine::random().range(kSpeedMultiMin, kSpeedMultiMax);
    if (isCoin)
        burst();
    else if (engine::Body* b = rbPowerup.get())
        b->velocity = engine::Vec2{0, -1} * speedDown;
}

void PowerUp::frameStep(float) {
    playerCoin = world().findWithTag("Player");
    float bottom = engine::render::mainView(world()).viewportToWorld({0, 0}).y;
    if (transform().position().y < bottom - kBelowView) object().setActive(false);
}

void PowerUp::physicsStep(float step) {
    timeUp -= step;
    if (!isCoin) return;
    engine::Body* b = rbPowerup.get();
    if (timeUp <= 0 && b) b->velocity = engine::Vec2{0, -1} * speedDown;
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    if (m && m->effectMagnete) Magnete(step);
}

void PowerUp::Magnete(float step) {
    engine::Object* ship = playerCoin.get();
    if (!ship || !ship->activeInHierarchy()) {
        targetCoin.reset();
        if (engine::Body* b = rbPowerup.get()) b->velocity = engine::Vec2{0, -1} * (speedCoins * step);
        return;
    }
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    engine::Object* inUse = m ? m->player.get() : nullptr;
    auto* collider = inUse ? inUse->getComponent<engine::Collider>() : nullptr;
    engine::Vec2 here = transform().position().xy(), there = ship->transform().position().xy();
    // Outside the reach, or without an enabled collider on the manager's player, the coin keeps
    // its fall and the accelerator stays as it is.
    if (!collider || !collider->enabled() || distance(here, there) >= kMagnetReach) return;
    targetCoin = ship;
    // The factor grows by one per second of pull, so going from 0.5 to 2 takes 1.5 seconds and
    // raises the pull from 2.5 to 10 units per second.
    accelerator = std::min(accelerator + step, kAcceleratorMax);
    transform().setPosition(
        engine::Vec3{engine::moveTowards(here, there, speedCoins * accelerator * step), 0});
}

}  // namespace game
