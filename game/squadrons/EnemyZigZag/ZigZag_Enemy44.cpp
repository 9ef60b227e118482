/*
 * Fires bursts of bullets from a set of muzzle points. The base class starts "ShotsZigZag" once
 * the entry has ended, and a successful roll leads to a one-second wait and six volleys. With or
 * without an attack, the routine then rests and starts itself again by its registered name.
 */
#include "game/squadrons/EnemyZigZag/ZigZag_Enemy44.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/AI/Weave.h"
#include "game/squadrons/EnemyZigZag/ZigZagEvaderDescribe.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void ZigZag_Enemy44::describe(engine::Describe<ZigZag_Enemy44>& d) {
    describeWeave(d);
    d.field("pointSpawn_44", &ZigZag_Enemy44::pointSpawn_44);
    d.routine("ShotsZigZag", &ZigZag_Enemy44::ShotsZigZag);
    d.check([](const ZigZag_Enemy44& z) {
        return squadron::checkObjects(z.pointSpawn_44, "pointSpawn_44", false);
    });
}

engine::Routine ZigZag_Enemy44::ShotsZigZag() {
    auto& rnd = engine::random();
    int p = weave::below(75, 100);
    if (squadron::attackRoll(squadron::findShip(world()), static_cast<float>(p))) {
        co_await engine::seconds(1);
        for (int v = 0; v < 6; ++v) {
            // The first volley skips the pause, so the six span 5 × 0.15 = 0.75 seconds.
            if (v > 0) co_await engine::seconds(0.15f);
            volley();
        }
    }
    co_await engine::seconds(rnd.range(2.0f, 3.5f));
    startRoutine("ShotsZigZag");
}

void ZigZag_Enemy44::volley() {
    for (const auto& point : pointSpawn_44) {
        if (!point) continue;
        Placement at = Placement::at(*point);
        // Set after the placement is taken from the point, so this scale wins over any it brought.
        at.scale = engine::Vec3{0.8f, 1.5f, 1};
        squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Enemy_3, at,
                            point->transform().up());
    }
}

}  // namespace game
