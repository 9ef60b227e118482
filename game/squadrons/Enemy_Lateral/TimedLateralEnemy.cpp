/*
 * Runs a countdown in the frame step and steering in the physics step, and starts one attack
 * routine when the countdown reaches zero. The starter clears isCanShots, and the routine sets it
 * again with a new timeForShot as its last act, which keeps attacks from overlapping. In between,
 * `shot` tells the physics step to leave the rotation to the spinner.
 */
#include "game/squadrons/Enemy_Lateral/TimedLateralEnemy.h"

#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void TimedLateralEnemy::createSwitches() {
    showLaserEffects(false);
}

// The spinner must be fetched before spin(false), which reaches it through _rotateObject.
void TimedLateralEnemy::startSwitches() {
    if (laser) laser->setActive(false);
    _rotateObject = object().getComponent<RotateObject>();
    spin(false);
    shot = false;
    timeForShot = engine::random().range(4.5f, 6.5f);
    isCanShots = true;
}

void TimedLateralEnemy::frameStep(float dt) {
    lookUpShip();
    countDownToAttack(dt);
}

void TimedLateralEnemy::physicsStep(float step) {
    if (!isPath) return;
    steer(step);
    // Also removes whatever angle the spinner left behind once an attack has ended.
    if (!shot) transform().setRotation(0);
}

// The time stays at or below zero for the whole attack, so isCanShots alone holds back a second
// start. With 0.01 s left, a frame of 0.016 s gives -0.006 and starts an attack; the following
// frames return at the second test.
void TimedLateralEnemy::countDownToAttack(float dt) {
    if (timeForShot > 0) timeForShot -= dt;
    if (timeForShot > 0 || !isCanShots) return;
    if (stream_->laserAtEvenOdds && engine::random().range(0, 1) == 1)
        startRoutine("LaserActive");
    else
        startRoutine("Shots");
    // Clearing this after the start is fine because both routines wait more than a second before
    // setting it again.
    isCanShots = false;
}

// Without a ship the stream is skipped but the tail still runs, so the enemy is ready for a new
// countdown after 0.2 + 0.5 + 1 = 1.7 s. If the tail moved inside the test, isCanShots would stay
// false and no further attack would begin.
engine::Routine TimedLateralEnemy::Shots() {
    auto& rnd = engine::random();
    int volleys = rnd.range(stream_->volleysLow, stream_->volleysHigh);
    float interval = rnd.range(stream_->intervalLow, stream_->intervalHigh);
    if (player) {
        if (auto* a = anim.get()) a->setParameter("isShot", true);
        shot = true;
        co_await engine::seconds(1);
        spin(true);
        if (RotateObject* r = _rotateObject.get()) r->rotazioneSpeed = static_cast<float>(rnd.range(9, 14));
        for (int v = 0; v < volleys; ++v) {
            co_await engine::seconds(interval);
            streamVolley();
        }
    }
    co_await engine::seconds(0.2f);
    spin(false);
    // LaserActive sets no rate of its own, so without this a later laser would sweep at the faster
    // rate drawn for the stream.
    if (RotateObject* r = _rotateObject.get()) r->rotazioneSpeed = kRestSpin;
    shot = false;
    co_await engine::seconds(0.5f);
    if (auto* a = anim.get()) a->setParameter("isShot", false);
    co_await engine::seconds(1);
    isCanShots = true;
    timeForShot = rnd.range(3.5f, 5.0f);
}

engine::Routine TimedLateralEnemy::LaserActive() {
    auto& rnd = engine::random();
    if (auto* a = anim.get()) a->setParameter("isShot", true);
    shot = true;
    co_await engine::seconds(1);
    spin(true);  // at the rate it has: the template's, or the rest rate after a stream
    // The effects come on 0.2 s before the laser and go off 0.2 s after it.
    showLaserEffects(true);
    co_await engine::seconds(0.2f);
    if (laser) laser->setActive(true);
    co_await engine::seconds(static_cast<float>(rnd.range(5, 9)));
    if (laser) laser->setActive(false);
    co_await engine::seconds(0.2f);
    spin(false);
    shot = false;
    showLaserEffects(false);
    co_await engine::seconds(0.15f);
    if (auto* a = anim.get()) a->setParameter("isShot", false);
    co_await engine::seconds(0.25f);
    isCanShots = true;
    timeForShot = rnd.range(3.5f, 5.0f);
}

// Directions are read from the muzzles at every volley, so successive volleys fan out as the
// spinner turns the enemy.
void TimedLateralEnemy::streamVolley() {
    for (const auto& point : pointSpawn) {
        if (!point) continue;
        squadron::muzzleFlash(*point, {1.4f, 1.4f, 1});
        // The flashes go on when the ship has gone; the bullets stop.
        if (!player) continue;
        Placement at = Placement::at(*point);
        at.scale = engine::Vec3{1.4f, 0.425f, 1};
        at.color = stream_->tint;
        squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemy_1, at,
                            point->transform().up());
    }
}

void TimedLateralEnemy::spin(bool on) {
    if (RotateObject* r = _rotateObject.get()) r->setEnabled(on);
}

void TimedLateralEnemy::showLaserEffects(bool on) {
    for (const auto& e : effectLaser)
        if (e) e->setActive(on);
}

}  // namespace game
