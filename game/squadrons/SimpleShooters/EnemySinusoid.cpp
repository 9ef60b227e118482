/*
 * Moves a flyer along a sine weave and fires from its muzzles in a routine of its own. Each frame
 * step looks the ship up again, advances `time` and lets AI_Hor() place the object from that
 * clock. Shots() runs beside it, makes its own search for the ship and restarts itself after every
 * wait, so movement and fire share no timing.
 */
#include "game/squadrons/SimpleShooters/EnemySinusoid.h"

#include <cmath>
#include <string>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void EnemySinusoid::describe(engine::Describe<EnemySinusoid>& d) {
    using E = EnemySinusoid;
    d.field("_PointSpawn", &E::_PointSpawn)
        .field("EnemyBullet", &E::EnemyBullet)
        .field("attack", &E::attack)
        .field("speedAttack", &E::speedAttack)
        .field("timeShot", &E::timeShot)
        .field("speed", &E::speed)
        .field("sinAmplitude", &E::sinAmplitude)
        .field("sinFrequency", &E::sinFrequency)
        .field("_shotRate", &E::_shotRate)
        .field("numSpawnPoint", &E::numSpawnPoint)
        .routine("Shots", &E::Shots);
    // An empty muzzle list is accepted, but then only with `numSpawnPoint` 0. With three muzzles 0
    // to 3 pass, and 4 is reported as outside the 3 points.
    d.check([](const E& e) -> std::string {
        std::string problem = squadron::checkObjects(e._PointSpawn, "_PointSpawn", true);
        if (!problem.empty()) return problem;
        if (e.numSpawnPoint < 0 || e.numSpawnPoint > static_cast<int>(e._PointSpawn.size()))
            return "numSpawnPoint " + std::to_string(e.numSpawnPoint) + " is outside the " +
                   std::to_string(e._PointSpawn.size()) + " points of _PointSpawn";
        return {};
    });
}

void EnemySinusoid::onCreate() {
    auto& rnd = engine::random();
    attackValue = rnd.range(attack.x, attack.y);
    speedAttackValue = rnd.range(speedAttack.x, speedAttack.y);
}

void EnemySinusoid::start() {
    // The weave begins at sin(0) = 0, so the flyer leaves its starting place without a sideways
    // jump.
    time = 0;
    sinMove = false;
    startRoutine("Shots");
}

void EnemySinusoid::frameStep(float dt) {
    player = squadron::findShip(world());
    time += dt;
    AI_Hor(dt);
}

void EnemySinusoid::AI_Hor(float dt) {
    if (sinMove) return;
    engine::Transform& t = transform();
    engine::Vec2 right = t.right(), up = t.up();
    engine::Vec2 p = t.position().xy();
    // The stored offset is taken off, not one worked out anew, so a change of `sinAmplitude`
    // between frames still undoes exactly what was added. It relies on the right axis not having
    // turned since.
    p -= right * horizontalOffset;  // last frame's offset undone, so the sine does not add up
    p -= up * (speed * dt);
    // A full swing takes 4 / `sinFrequency` seconds. With amplitude 2 and frequency 1 the offset
    // is 2 at 1 s, 0 at 2 s and −2 at 3 s.
    horizontalOffset = sinAmplitude * std::sin(time * sinFrequency * 0.5f * engine::kPi);
    p += right * horizontalOffset;
    t.setPosition(p);
}

void EnemySinusoid::AttakPlayer(float dt) {
    engine::Object* ship = player.get();
    if (!ship || !isActiveAndEnabled()) {
        AI_Hor(dt);
        return;
    }
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    if (!m || !squadron::canAttack(m->player.get())) return;
    engine::Vec2 here = transform().position().xy(), there = ship->transform().position().xy();
    if (engine::distance(here, there) > attackValue) return;
    sinMove = true;
    target = ship;
    squadron::faceToward(transform(), *ship);
    transform().setPosition(engine::Vec3{engine::moveTowards(here, there, speedAttackValue * dt), 0});
}

engine::Routine EnemySinusoid::Shots() {
    if (squadron::findShip(world()) && squadron::roll(kShotChance)) {
        // The second bound keeps the index inside the list should `numSpawnPoint` be larger.
        for (int k = 0; k < numSpawnPoint && k < static_cast<int>(_PointSpawn.size()); ++k)
            if (engine::Object* point = _PointSpawn[static_cast<std::size_t>(k)].get())
                squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemyCircleBiColor_Red,
                                    Placement::unturnedAt(*point), point->transform().up());
    }
    // Reached with or without a shot, so a missing ship or a failed roll only costs one round.
    co_await engine::seconds(engine::random().range(1.5f, 3.0f));
    startRoutine("Shots");
}

}  // namespace game
