/*
 * Fires rows of bullets from all the muzzle points at once. Shot is the repeating attack and
 * ShotsMulti the single burst that waits for isShotsMulti; both shoot through volley() and hold
 * the Animator bool "canShot" on around it, raising it first so that the animation leads the
 * bullets.
 */
#include "game/squadrons/EnemyVerticalMove/Enemy_36_Vertical.h"

#include "engine/render/animator.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/EnemyVerticalMove/NumberedDrifterDescribe.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void Enemy_36_Vertical::describe(engine::Describe<Enemy_36_Vertical>& d) {
    describePoints(d, true);
    d.routine("Shot", &Enemy_36_Vertical::Shot).routine("ShotsMulti", &Enemy_36_Vertical::ShotsMulti);
    d.check([](const Enemy_36_Vertical& t) -> std::string {
        if (auto e = t.checkBody(); !e.empty()) return e;
        if (!t.object().getComponent<engine::render::Animator>())
            return "needs an Animator on its object for the bool \"canShot\"";
        return t.checkPoints();
    });
}

void Enemy_36_Vertical::startKind() {
    anim = object().getComponent<engine::render::Animator>();
}

void Enemy_36_Vertical::volley() {
    // shots() bounds the index, so it must not exceed the size of spawnPoints. An empty entry
    // gives neither flash nor bullet.
    for (int i = 0; i < shots(); ++i) {
        const auto& point = spawnPoints[static_cast<std::size_t>(i)];
        if (!point) continue;
        squadron::muzzleFlash(*point, {0.8f, 0.8f, 0.8f});
        Placement at = Placement::unturnedAt(*point);
        at.scale = engine::Vec3{0.7f, 0.4f, 1};
        squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemy_1, at,
                            point->transform().up());
    }
}

engine::Routine Enemy_36_Vertical::Shot() {
    co_await engine::seconds(2);
    if (attackRoll()) {
        // Each pass takes 0.51 s, so a firing round lasts 2 + 1.02 + 0.2 = 3.22 s and a missed one
        // 2.2 s.
        for (int twice = 0; twice < 2; ++twice) {
            if (anim) anim->setParameter("canShot", true);
            co_await engine::seconds(0.5f);
            volley();
            co_await engine::seconds(0.01f);
            if (anim) anim->setParameter("canShot", false);
        }
    }
    co_await engine::seconds(0.2f);
    startRoutine("Shot");
}

engine::Routine Enemy_36_Vertical::ShotsMulti() {
    while (!isShotsMulti)
        co_await engine::seconds(0.2f);
    // Asked once; a refusal ends the burst for good, as nothing here restarts this routine.
    if (!driftAttackGoes()) co_return;
    if (anim) anim->setParameter("canShot", true);
    co_await engine::seconds(1);
    // With numBulMulti 4 the bool is on for 1 + 4 x 0.225 + 0.75 = 2.65 s.
    for (int i = 0; i < numBulMulti; ++i) {
        volley();
        co_await engine::seconds(0.225f);
    }
    co_await engine::seconds(0.75f);
    if (anim) anim->setParameter("canShot", false);
}

}  // namespace game
