/*
 * Runs a diver that attacks by switching on one randomly picked gun child. The base's frameStep
 * starts BulletSpawn whenever `change` is up, and the routine raises it again after its rest. The
 * guns stay off outside an attack.
 */
#include "game/squadrons/EnemyVerticalType_10/Enemy_48_49_Vertical_Type10.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void Enemy_48_49_Vertical_Type10::describe(engine::Describe<Enemy_48_49_Vertical_Type10>& d) {
    using E = Enemy_48_49_Vertical_Type10;
    // pointSpawn and numBullet are left out because this attack reads neither.
    d.field("gun", &E::gun).field("speed", &E::speed);
    d.routine("BulletSpawn", &E::BulletSpawn);
    // With no gun the pick would run from 0 to -1.
    d.check([](const E& t) { return squadron::checkObjects(t.gun, "gun", false); });
}

void Enemy_48_49_Vertical_Type10::start() {
    IsPath = true;
    canAttak = false;
    change = true;
    for (const auto& g : gun)
        if (g) g->setActive(false);
}

engine::Routine Enemy_48_49_Vertical_Type10::BulletSpawn() {
    if (gate() && !gun.empty()) {
        canAttak = true;
        // The pick is held across the waits, so the gun switched off is the one switched on.
        engine::Ref<engine::Object> g =
            gun[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(gun.size()) - 1))];
        co_await engine::seconds(1);
        if (g) g->setActive(true);
        co_await engine::seconds(2.5f);
        if (g) g->setActive(false);
    }
    co_await engine::seconds(0.75f);
    canAttak = false;
    co_await coolDown();
    change = true;
}

}  // namespace game
