/*
 * Flies a harasser from its starting place to a scattered point near the ship and back, while a
 * second routine fires single bullets by chance. RandomMove and ReturnMove start each other and
 * share positionStart, moveTime and waitTime. That chain ends for good when a trip would begin
 * with the ship too low, but Shot carries on. RandomMove uses the player that frameStep refreshes,
 * whereas Shot looks the ship up itself.
 */
#include "game/squadrons/Harassers/HarrasPlayer.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/PooledShot.h"
#include "game/squadrons/Harassers/Glide.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void HarrasPlayer::describe(engine::Describe<HarrasPlayer>& d) {
    using H = HarrasPlayer;
    d.field("numberBullets", &H::numberBullets)
        .field("speedVert", &H::speedVert)
        .field("bulletPref", &H::bulletPref)
        .field("spawnPoint", &H::spawnPoint)
        .field("moveTimeValue", &H::moveTimeValue)
        .routine("RandomMove", &H::RandomMove)
        .routine("ReturnMove", &H::ReturnMove)
        .routine("Shot", &H::Shot);
    d.check([](const H& h) -> std::string { return h.spawnPoint ? "" : "spawnPoint must name the muzzle"; });
}

void HarrasPlayer::onCreate() {
    auto& rnd = engine::random();
    maxDistance = kScatter;
    waitTime = rnd.range(1.4f, 2.4f);
    // x and y are the two ends of the range. The draw is made once, so the way out and the way
    // back take the same time on every trip.
    moveTime = rnd.range(moveTimeValue.x, moveTimeValue.y);
}

void HarrasPlayer::start() {
    // Must be stored before the routines start, because ReturnMove steers to it.
    positionStart = transform().position();
    startRoutine("RandomMove");
    startRoutine("Shot");
}

void HarrasPlayer::frameStep(float) {
    player = squadron::findShip(world());
}

// Only warns and passes the value on, since Glide copes with zero or less. It is called once for
// each leg, so the warning comes twice a trip.
float HarrasPlayer::glideTime() const {
    if (moveTime <= 0) engine::log::warning("Warning, Warning, current move time is set to 0 or less!");
    return moveTime;  // a glide of no time stands one frame where it is
}

engine::Routine HarrasPlayer::RandomMove() {
    auto& rnd = engine::random();
    engine::Object* ship = player.get();
    if (!ship) {
        co_await engine::seconds(rnd.range(2.0f, 4.0f));
        startRoutine("RandomMove");
        co_return;
    }
    // Copied before the first wait on this branch; the plain ship pointer must not be used after
    // one, as the object may be gone.
    engine::Vec3 shipAt = ship->transform().position();
    // Worked out anew for each trip, so the limit follows the view if the camera moves.
    float floor = engine::render::mainView(world()).viewportToWorld({0, 0}).y + kFloor;
    if (shipAt.y < floor) co_return;  // the ship is too low: this harasser stays put from now on

    float T = glideTime();
    float rx = rnd.range(kLeastLead, kMostLead);
    float ry = rnd.range(kLeastLead, kMostLead);
    engine::Vec2 c = rnd.insideUnitCircle();
    // Scatter and lead add up: with a maxDistance of 1, a ship at (0, 2), c = (0.5, -0.5) and
    // leads of 0.4 and 0.2 give an aim of (0.9, 1.7).
    engine::Vec3 aim{shipAt.x + c.x * maxDistance + rx, shipAt.y + c.y * maxDistance + ry, shipAt.z};
    engine::Vec3 from = transform().position();
    for (Glide g(T); g.step(transform(), from, aim);)
        co_await engine::nextFrame();
    // The way back begins without a pause; waitTime is spent at the starting place, at the end of
    // ReturnMove.
    startRoutine("ReturnMove");
}

engine::Routine HarrasPlayer::ReturnMove() {
    float T = glideTime();
    // Read from the transform instead of reusing the aim, because the glide out stops slightly
    // short of it and starting from the aim would make the harasser jump.
    engine::Vec3 from = transform().position();
    for (Glide g(T); g.step(transform(), from, positionStart);)
        co_await engine::nextFrame();
    co_await engine::seconds(waitTime);
    startRoutine("RandomMove");
}

// The roll comes before the 1 s delay, so a pass that fires takes 2.5 s and one that does not
// takes 1.5 s.
engine::Routine HarrasPlayer::Shot() {
    if (squadron::findShip(world()) && squadron::roll(kShotChance)) {
        co_await engine::seconds(1);
        // The bullet comes whether or not the ship is still there.
        if (engine::Object* muzzle = spawnPoint.get())
            squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemyCircleBiColor_Red,
                                Placement::unturnedAt(*muzzle), muzzle->transform().up());
    }
    co_await engine::seconds(1.5f);
    startRoutine("Shot");
}

}  // namespace game
