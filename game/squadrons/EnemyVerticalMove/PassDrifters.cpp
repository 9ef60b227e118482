/*
 * Registers and runs the attacks of two drifter kinds. Shot starts itself again by name at its
 * end, so a plainly falling enemy keeps rolling for new passes. ShotsMulti instead waits for the
 * drift to raise isShotsMulti, fires at most one burst and ends. Both count their points with
 * shots() and send each bullet through fireFrom.
 */
#include "game/squadrons/EnemyVerticalMove/PassDrifters.h"

#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/EnemyVerticalMove/NumberedDrifterDescribe.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

template <class T>
void PassDrifter::describePasses(engine::Describe<T>& d) {
    describePoints(d, true);
    // These names must stay equal to the ones handed to startRoutine, here and in the shared base.
    d.routine("Shot", &PassDrifter::Shot).routine("ShotsMulti", &PassDrifter::ShotsMulti);
    d.check([](const T& t) -> std::string {
        if (auto e = t.checkBody(); !e.empty()) return e;
        return t.checkPoints();
    });
}

void Enemy_39_40::describe(engine::Describe<Enemy_39_40>& d) {
    d.field("prefEffects", &Enemy_39_40::effect);
    describePasses(d);
    d.check([](const Enemy_39_40& t) -> std::string {
        return t.effect ? "" : "prefEffects must name the muzzle effect child";
    });
}

void Enemy_46_47::describe(engine::Describe<Enemy_46_47>& d) {
    describePasses(d);
}

void PassDrifter::startKind() {
    if (effect) effect->setActive(false);
}

void PassDrifter::fireFrom(const engine::Object& point) {
    Placement at = Placement::unturnedAt(point);
    at.scale = engine::Vec3{0.8f, 0.8f, 1};
    squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Enemy_3, at, point.transform().up());
}

engine::Routine PassDrifter::Shot() {
    co_await engine::seconds(2);
    if (attackRoll()) {
        // With three points a pass lasts 3 x 0.2 + 0.25 = 0.85 s, so a firing run takes 2 + 1.7 +
        // 0.2 = 3.9 s and a failed roll 2.2 s.
        for (int pass = 0; pass < 2; ++pass) {
            for (int j = 0; j < shots(); ++j) {
                if (effect) effect->setActive(true);
                co_await engine::seconds(0.2f);
                // An empty point still uses up its 0.2 s but fires nothing.
                if (const auto& point = spawnPoints[static_cast<std::size_t>(j)]) fireFrom(*point);
                if (effect) effect->setActive(false);
            }
            co_await engine::seconds(0.25f);
        }
    }
    co_await engine::seconds(0.2f);
    startRoutine("Shot");
}

engine::Routine PassDrifter::ShotsMulti() {
    while (!isShotsMulti)
        co_await engine::seconds(0.2f);
    // The flag has been seen, and this is the only test: if it fails, the routine ends without
    // another try.
    if (!driftAttackGoes()) co_return;
    for (int i = 0; i < numBulMulti; ++i) {
        if (effect) effect->setActive(true);
        co_await engine::seconds(0.2f);
        for (int j = 0; j < shots(); ++j)
            if (const auto& point = spawnPoints[static_cast<std::size_t>(j)]) fireFrom(*point);
        if (effect) effect->setActive(false);
        co_await engine::seconds(0.225f);
    }
    co_await engine::seconds(0.1f);
}

}  // namespace game
