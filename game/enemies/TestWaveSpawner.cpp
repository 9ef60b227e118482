/*
 * Waits for the level to become active, then runs two routines side by side: Waves fills this
 * object with enemies and waits until they are gone, and Shots lets a random living one fire at
 * the ship. The object's child list links them, since Spawn makes the enemies its children, Waves
 * counts them and Shots picks from them. Other children would therefore hold up the next wave and
 * could be picked as shooters.
 */
#include "game/enemies/TestWaveSpawner.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/BulletEnemyHorizontal.h"

namespace game {

void TestWaveSpawner::describe(engine::Describe<TestWaveSpawner>& d) {
    using T = TestWaveSpawner;
    d.field("enemies", &T::enemies)
        .field("places", &T::places)
        .field("pauseSeconds", &T::pauseSeconds)
        .field("fireEvery", &T::fireEvery)
        .field("repeat", &T::repeat);
    d.routine("Waves", &T::Waves).routine("Shots", &T::Shots);
    // Spawn reads both lists with the same index, so a shorter places list would be read past its
    // end.
    d.check([](const T& t) -> std::string {
        return t.enemies.size() == t.places.size() ? "" : "every enemy needs its place";
    });
}

void TestWaveSpawner::frameStep(float) {
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    // running_ is raised before the routines start, so later frames do not start them a second
    // time.
    if (running_ || !m || !m->levelActive) return;
    running_ = true;
    startRoutine("Waves");
    if (fireEvery > 0) startRoutine("Shots");
}

void TestWaveSpawner::Spawn() {
    engine::Vec3 origin = transform().position();
    // An empty entry is skipped and its place stays unused. Places are offsets from this object:
    // origin (0, 5) and place (2, 1) give (2, 6).
    for (std::size_t i = 0; i < enemies.size(); ++i)
        if (enemies[i]) world().instantiate(enemies[i], origin + places[i], 0.0f, &object());
}

engine::Routine TestWaveSpawner::Waves() {
    for (;;) {
        Spawn();
        co_await engine::until([this] { return object().childCount() == 0; });
        if (!repeat) co_return;
        co_await engine::seconds(pauseSeconds);
    }
}

engine::Routine TestWaveSpawner::Shots() {
    for (;;) {
        // The wait comes first, so every continue below passes through it again and the loop
        // cannot spin within one frame.
        co_await engine::seconds(fireEvery);
        ManagerGeneraly* m = ManagerGeneraly::instance.get();
        engine::Object* ship = m ? m->player.get() : nullptr;
        auto* shipCollider = ship ? ship->getComponent<engine::Collider>() : nullptr;
        PoolObjectBulletEnemy* pool = PoolObjectBulletEnemy::instance.get();
        if (!pool || !ship || !ship->activeInHierarchy() || !shipCollider || !shipCollider->enabled())
            continue;
        // The shooter is drawn among the live members, counted and then found again: no list per shot.
        auto isLive = [](const engine::Object* c) {
            return c->activeInHierarchy() && !c->destroyRequested();
        };
        const auto& members = object().children();
        const int live = static_cast<int>(std::count_if(members.begin(), members.end(), isLive));
        if (live == 0) {
            // Without repeat no further wave will come, so the routine ends; with it, this is just
            // a gap between waves.
            if (!repeat) co_return;
            continue;
        }
        int pick = engine::random().range(0, live - 1);
        engine::Object* shooter = nullptr;
        // pick counts down only on live members. With A live, B inactive, C live and a pick of 1,
        // A lowers it to 0, B is passed over and C is chosen.
        for (engine::Object* c : members)
            if (isLive(c) && pick-- == 0) {
                shooter = c;
                break;
            }
        engine::Object& bullet = pool->GetObject_Enemy_BulletEnemy_1();
        bullet.transform().setPosition(shooter->transform().position());
        bullet.transform().setRotation(0);
        // Switched on only once it has been placed and turned, so it does not appear where its
        // last use left it.
        bullet.setActive(true);
        if (auto* b = bullet.getComponent<BulletEnemyHorizontal>())
            b->SetDirection(ship->transform().position().xy() - shooter->transform().position().xy());
    }
}

}  // namespace game
