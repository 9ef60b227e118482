/*
 * Fires pooled bullets from an endless routine that starts whenever the component is enabled. The
 * bullet's name from the design data is looked up in a table of pool getters, putOut places the
 * bullet at the gun, and sendAlong sends it along the gun's up direction. The routine is started
 * by name, so the name given in describe must match the one in onEnable.
 */
#include "game/enemies/EnemyGun.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/describe.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/PooledShot.h"

namespace game {

namespace {

using B = PoolObjectBulletEnemy;
// The size comes from the pool's own count: too many lines here fail to compile, while too few
// leave entries with a null getter.
const std::array<std::pair<std::string_view, EnemyBulletKind>, B::kKinds> kKinds{{
    {"BulletEnemyArcYellow_1", &B::GetObject_Enemy_BulletEnemyArcYellow_1},
    {"BulletEnemyCircleBiColor_Red", &B::GetObject_Enemy_BulletEnemyCircleBiColor_Red},
    {"BossBullet_1", &B::GetObject_Enemy_BossBullet_1},
    {"BossBullet_2", &B::GetObject_Enemy_BossBullet_2},
    {"Bullet_Boss_2", &B::GetObject_Enemy_Bullet_Boss_2},
    {"Bullet_Boss_3", &B::GetObject_Enemy_Bullet_Boss_3},
    {"Bullet_Boss_4", &B::GetObject_Enemy_Bullet_Boss_4},
    {"Bullet_Enemy_3", &B::GetObject_Enemy_Bullet_Enemy_3},
    {"Bullet_Mini_Boss_1", &B::GetObject_Enemy_Bullet_Mini_Boss_1},
    {"BulletEnemy_1", &B::GetObject_Enemy_BulletEnemy_1},
    {"BulletEnemy_2", &B::GetObject_Enemy_BulletEnemy_2},
    {"BulletEnemyCircleViolet", &B::GetObject_Enemy_BulletEnemyCircleViolet},
    {"BossBullet_3", &B::GetObject_Enemy_BossBullet_3},
    {"SpikeBullet_1", &B::GetObject_Enemy_SpikeBullet_1},
}};

// The match is exact, and an unknown name gives nullptr, which both the data check and Fire test
// for.
EnemyBulletKind kindNamed(std::string_view name) {
    for (const auto& [n, k] : kKinds)
        if (n == name) return k;
    return nullptr;
}

}  // namespace

void EnemyGun::describe(engine::Describe<EnemyGun>& d) {
    d.field("bullet", &EnemyGun::bullet)
        .field("interval", &EnemyGun::interval)
        .field("scale", &EnemyGun::scale);
    d.routine("Fire", &EnemyGun::Fire);
    d.check([](const EnemyGun& g) -> std::string {
        if (!kindNamed(g.bullet)) return "bullet \"" + g.bullet + "\" is no kind of the enemy-bullet pool";
        // Written as a negation so that a NaN interval is refused too.
        if (!(g.interval > 0)) return "interval must be above 0";
        return {};
    });
}

void EnemyGun::onEnable() {
    startRoutine("Fire");
}

engine::Routine EnemyGun::Fire() {
    // Looked up once per start, so a change to bullet while the gun is firing shows only after it
    // is enabled again.
    EnemyBulletKind kind = kindNamed(bullet);
    for (;;) {
        if (kind) {
            Placement at = Placement::at(object());
            at.scale = scale;
            if (engine::Object* b = putOut(kind, at)) sendAlong(*b, transform().up());
        }
        // Waits even when nothing was fired; without this the loop would never give up control.
        co_await engine::seconds(interval);
    }
}

}  // namespace game
