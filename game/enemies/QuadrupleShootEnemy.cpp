/*
 * Draws two random times when created, hands them to a repeating timer in start, and lets that
 * timer call FireEnemyBullet, which aims a bullet from each remaining gun at the ship. The draw
 * has to come before start, as the timer is given its delay and period only once there.
 */
#include "game/enemies/QuadrupleShootEnemy.h"

#include <array>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/enemies/BulletEnemyHorizontal.h"

namespace game {

void QuadrupleShootEnemy::describe(engine::Describe<QuadrupleShootEnemy>& d) {
    using Q = QuadrupleShootEnemy;
    d.field("EnemyBullet", &Q::EnemyBullet)
        .field("PointSpawnBullet1", &Q::PointSpawnBullet1)
        .field("PointSpawnBullet2", &Q::PointSpawnBullet2)
        .field("PointSpawnBullet3", &Q::PointSpawnBullet3)
        .field("PointSpawnBullet4", &Q::PointSpawnBullet4)
        .field("shotRange", &Q::shotRange)
        .field("invokeRepeatRange", &Q::invokeRepeatRange)
        .method("FireEnemyBullet", &Q::FireEnemyBullet);
    d.check([](const Q& q) -> std::string {
        if (!q.EnemyBullet) return "field \"EnemyBullet\" must name the bullet template";
        // Tested on the template because FireEnemyBullet steers through this component; a bullet
        // without it would be made but given no direction.
        if (!q.EnemyBullet->getComponent<BulletEnemyHorizontal>())
            return "field \"EnemyBullet\": \"" + q.EnemyBullet.name() +
                   "\" has no BulletEnemyHorizontal to aim";
        const std::array<std::pair<const engine::Ref<engine::Object>*, const char*>, 4> points{
            {{&q.PointSpawnBullet1, "PointSpawnBullet1"},
             {&q.PointSpawnBullet2, "PointSpawnBullet2"},
             {&q.PointSpawnBullet3, "PointSpawnBullet3"},
             {&q.PointSpawnBullet4, "PointSpawnBullet4"}}};
        for (const auto& [point, name] : points)
            if (!*point) return std::string("field \"") + name + "\" must name a spawn point";
        // The range supplies the timer's period, which must not be 0 or negative. The first
        // delay's range is not tested here.
        if (q.shotRange.x <= 0 || q.shotRange.y <= 0) return "field \"shotRange\" must be above 0";
        return {};
    });
}

void QuadrupleShootEnemy::onCreate() {
    shot = engine::random().range(shotRange.x, shotRange.y);
    invokeRepeat = engine::random().range(invokeRepeatRange.x, invokeRepeatRange.y);
}

void QuadrupleShootEnemy::start() {
    // The timer finds the method by name, so this text has to match the one registered in
    // describe.
    invokeRepeating("FireEnemyBullet", invokeRepeat, shot);
}

void QuadrupleShootEnemy::FireEnemyBullet() {
    engine::Object* ship = world().find("Player");
    if (!ship) return;
    // Read once per volley, so the four bullets share one target point: where the ship is at that
    // moment. They do not follow it afterwards.
    engine::Vec2 target = ship->transform().position().xy();
    for (const auto* point :
         {&PointSpawnBullet1, &PointSpawnBullet2, &PointSpawnBullet3, &PointSpawnBullet4}) {
        engine::Object* at = point->get();
        if (!at) continue;  // a gun shot off its carrier
        engine::Object* b = world().instantiate(EnemyBullet, at->transform().position());
        auto* bullet = b ? b->getComponent<BulletEnemyHorizontal>() : nullptr;
        // The direction runs from the bullet to the target: a ship at (0, -4) and a bullet at (2,
        // 3) give (-2, -7).
        if (bullet) bullet->SetDirection(target - b->transform().position().xy());
    }
}

}  // namespace game
