/*
 * Runs the diver whose shots are made from its own template. start() raises `change`, the base's
 * frameStep lowers it and starts BulletSpawn_46_47, and the routine raises it again when its rest
 * is over. That exchange keeps one run going at a time.
 */
#include "game/squadrons/EnemyVerticalType_10/Enemy_46_47_Vertical_Type10.h"

#include "engine/core/world.h"
#include "game/squadrons/EnemyVerticalType_10/DiverDescribe.h"

namespace game {

void Enemy_46_47_Vertical_Type10::describe(engine::Describe<Enemy_46_47_Vertical_Type10>& d) {
    using E = Enemy_46_47_Vertical_Type10;
    d.field("bullet_46_47", &E::bullet_46_47);
    describeFlight(d, "46_47");
    d.routine("BulletSpawn_46_47", &E::BulletSpawn_46_47);
    d.check([](const E& t) -> std::string {
        if (!t.bullet_46_47) return "bullet_46_47 must name the bullet template";
        return t.checkPoints("46_47", true);
    });
}

void Enemy_46_47_Vertical_Type10::start() {
    IsPath = true;
    canAttak = false;
    change = true;
}

engine::Routine Enemy_46_47_Vertical_Type10::BulletSpawn_46_47() {
    if (gate()) {
        canAttak = true;
        co_await engine::seconds(0.5f);
        for (int pass = 0; pass < 5; ++pass) {
            // With four shots a pass lasts 4 x 0.1 + 0.05 = 0.45 s, and the five passes 2.25 s.
            for (int j = 0; j < shotsPerPass(); ++j) {
                co_await engine::seconds(0.05f);
                if (const auto& point = pointSpawn[static_cast<std::size_t>(j)]) {
                    const engine::Transform& at = point->transform();
                    if (engine::Object* b = world().instantiate(bullet_46_47, at.position(), at.rotation()))
                        b->transform().setLocalScale({1, 1, 1});
                }
                co_await engine::seconds(0.05f);
            }
            co_await engine::seconds(0.05f);
        }
    }
    co_await engine::seconds(0.75f);
    canAttak = false;
    co_await coolDown();
    // Must stay last: raised before the rest, it would let the next frame start a second run
    // beside this one.
    change = true;
}

}  // namespace game
