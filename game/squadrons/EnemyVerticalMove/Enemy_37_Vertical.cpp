/*
 * Attacks with aimed single bullets or with a beam, both announced by the glow child. Shot walks
 * the muzzle points in order and restarts itself, while LaserActive waits for isShotsMulti and
 * runs once. The beam and the glow are child objects that are only switched on and off, so each
 * routine has to switch off what it switched on.
 */
#include "game/squadrons/EnemyVerticalMove/Enemy_37_Vertical.h"

#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/EnemyVerticalMove/NumberedDrifterDescribe.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

namespace {

void show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void Enemy_37_Vertical::describe(engine::Describe<Enemy_37_Vertical>& d) {
    using E = Enemy_37_Vertical;
    d.field("laser", &E::laser).field("effectLaserSpawn", &E::effectLaserSpawn);
    describePoints(d, false);
    // The constructor names the drift attack by the text "LaserActive", so this registered name
    // must match it.
    d.routine("Shot", &E::Shot).routine("LaserActive", &E::LaserActive);
    d.check([](const E& t) -> std::string {
        if (auto e = t.checkBody(); !e.empty()) return e;
        if (!t.laser) return "laser must name the laser beam child";
        if (!t.effectLaserSpawn) return "effectLaserSpawn must name the muzzle glow child";
        return t.checkPoints();
    });
}

// Both children must start hidden, or one left active in its template would show before any
// attack.
void Enemy_37_Vertical::createKind() {
    show(laser, false);
    show(effectLaserSpawn, false);
}

engine::Routine Enemy_37_Vertical::Shot() {
    co_await engine::seconds(2);
    if (attackRoll()) {
        for (int pass = 0; pass < 2; ++pass) {
            // An empty point still costs its 0.2 s and its glow. With 3 shots a pass takes 3 x 0.2
            // + 0.15 = 0.75 s, and the two passes 1.5 s.
            for (int j = 0; j < shots(); ++j) {
                show(effectLaserSpawn, true);
                co_await engine::seconds(0.2f);
                if (const auto& point = spawnPoints[static_cast<std::size_t>(j)]) {
                    Placement at = Placement::at(*point);
                    at.scale = engine::Vec3{0.5f, 0.5f, 0.5f};
                    squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Enemy_3, at,
                                        point->transform().up());
                }
                show(effectLaserSpawn, false);
            }
            co_await engine::seconds(0.15f);
        }
    }
    co_await engine::seconds(0.2f);
    startRoutine("Shot");
}

engine::Routine Enemy_37_Vertical::LaserActive() {
    while (!isShotsMulti)
        co_await engine::seconds(0.2f);
    if (!driftAttackGoes()) co_return;
    // The glow frames the beam, 0.2 s before and 0.2 s after, so it is lit for 3.4 s in all.
    show(effectLaserSpawn, true);
    co_await engine::seconds(0.2f);
    show(laser, true);
    co_await engine::seconds(3);
    show(laser, false);
    co_await engine::seconds(0.2f);
    show(effectLaserSpawn, false);
}

}  // namespace game
