/*
 * Fires aimed bullets on a timer that repeats by method name. onCreate draws the delay and the
 * period, and start passes them on, so it has to run second. Each shot looks the ship up afresh
 * and asks the derived class for its muzzles, which is all the two classes differ in besides how
 * the ship is found.
 */
#include "game/squadrons/SimpleShooters/AimedShooter.h"

#include <string>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/enemies/PooledShot.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

template <class T>
void AimedShooter::describeShooter(engine::Describe<T>& d) {
    d.field("EnemyBullet", &T::EnemyBullet)
        .field("shotRange", &T::shotRange)
        .field("invokeRepeatRange", &T::invokeRepeatRange)
        .method("FireEnemyBullet", &T::FireEnemyBullet);
    d.check([](const T& s) -> std::string {
        if (!s.EnemyBullet) return "EnemyBullet must name its bullet";
        // A period of nothing would fire without end within one frame.
        if (s.shotRange.x <= 0 || s.shotRange.y <= 0) return "shotRange must stay above 0 seconds";
        // A delay of 0 is allowed: only the first shot uses it, while the period repeats.
        if (s.invokeRepeatRange.x < 0 || s.invokeRepeatRange.y < 0)
            return "invokeRepeatRange must not be below 0 seconds";
        return {};
    });
}

void EnemyShout::describe(engine::Describe<EnemyShout>& d) {
    describeShooter(d);
    d.field("PointSpawnBullet1", &EnemyShout::PointSpawnBullet1)
        .field("PointSpawnBullet2", &EnemyShout::PointSpawnBullet2);
    d.check([](const EnemyShout& s) -> std::string {
        if (!s.PointSpawnBullet1) return "PointSpawnBullet1 must name a muzzle";
        if (!s.PointSpawnBullet2) return "PointSpawnBullet2 must name a muzzle";
        return {};
    });
}

void EnemySingleShoot::describe(engine::Describe<EnemySingleShoot>& d) {
    describeShooter(d);
    d.field("PointSpawnBullet", &EnemySingleShoot::PointSpawnBullet);
    d.check([](const EnemySingleShoot& s) -> std::string {
        return s.PointSpawnBullet ? "" : "PointSpawnBullet must name the muzzle";
    });
}

void AimedShooter::onCreate() {
    auto& rnd = engine::random();
    shot = rnd.range(shotRange.x, shotRange.y);
    invokeRepeat = rnd.range(invokeRepeatRange.x, invokeRepeatRange.y);
}

void AimedShooter::start() {
    invokeRepeating("FireEnemyBullet", invokeRepeat, shot);
}

engine::Object* AimedShooter::ship() const {
    return shipBy_ == ShipBy::Name ? world().find("Player") : squadron::findShip(world());
}

void AimedShooter::FireEnemyBullet() {
    engine::Object* target = ship();
    // Without a ship this shot is dropped, but the timer goes on to the next.
    if (!target) return;
    for (const engine::Ref<engine::Object>* m : muzzles()) {
        engine::Object* muzzle = m ? m->get() : nullptr;
        if (!muzzle) continue;
        engine::Object* b = world().instantiate(EnemyBullet);
        if (!b) continue;
        // The bullet has to stand at the muzzle before its way is measured from its own position.
        // Muzzles at x -1 and 1, with the ship 4 units below their middle, send bullets along (1,
        // -4) and (-1, -4).
        b->transform().setPosition(muzzle->transform().position());
        sendAlong(*b, target->transform().position().xy() - b->transform().position().xy());
    }
}

}  // namespace game
