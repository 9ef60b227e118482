/*
 * Fires at whatever carries the "Player" tag when the probe ray along the object's own down axis
 * hits it. frameStep() counts `_timeForShot` down, latches `_canShot`, casts the ray from the
 * muzzle and, on a hit, starts Shoots() by its registered name and draws the next pause. Shoots()
 * then runs apart from the frame steps, so the pause and the aim delay overlap: a pause of 1 s
 * ends before the 1.2 s aim delay does.
 */
#include "game/squadrons/SimpleShooters/EnemyFormation.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void EnemyFormation::describe(engine::Describe<EnemyFormation>& d) {
    using E = EnemyFormation;
    d.field("enemyBullet", &E::enemyBullet)
        .field("pointSpawnBullet", &E::pointSpawnBullet)
        .field("_rayPoint", &E::_rayPoint)
        .field("_range", &E::_range)
        .routine("Shoots", &E::Shoots);
    d.check([](const E& e) -> std::string {
        if (!e.enemyBullet) return "enemyBullet must name its bullet";
        if (!e.pointSpawnBullet) return "pointSpawnBullet must name the muzzle";
        return {};
    });
}

void EnemyFormation::onCreate() {
    _timeForShot = 0.5f;
}

void EnemyFormation::frameStep(float dt) {
    _timeForShot -= dt;
    if (_timeForShot <= 0) _canShot = true;
    engine::Object* point = pointSpawnBullet.get();
    // Without a muzzle `_canShot` stays set, so no turn is lost.
    if (!_canShot || !point) return;
    engine::Vec2 down = (-transform().up()).normalized();
    engine::RayHit hit = engine::rayCast(point->transform().position().xy(), down, kRay);
    if (!hit || !hit.collider->compareTag("Player")) return;
    startRoutine("Shoots");
    _canShot = false;
    _timeForShot = engine::random().range(1.0f, 3.5f);
}

engine::Routine EnemyFormation::Shoots() {
    if (squadron::findShip(world())) {
        co_await engine::seconds(kAimDelay);
        // Fetched after the wait: the muzzle may have gone meanwhile, and the bullet leaves from
        // where it is now.
        if (engine::Object* point = pointSpawnBullet.get())
            if (engine::Object* b = world().instantiate(enemyBullet))
                b->transform().setPosition(point->transform().position());
    }
    co_await engine::seconds(0.5f);
}

}  // namespace game
