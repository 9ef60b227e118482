/*
 * Gives the first escort kind its two ways of firing, chosen by isSpecial. An ordinary escort
 * loops ShotChild, which restarts itself by name. A special one has no loop of its own:
 * BulletSpawn_27 follows a return of the dive chain and ends by starting RandomMove, which keeps
 * the chain going. Both fire only if a ship is set when the pass begins.
 */
#include "game/enemies/EnemyTargetFollowing/TargetFollowing.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/EnemyTargetFollowing/EscortDescribe.h"
#include "game/enemies/EnemyTargetFollowing/EscortShots.h"

namespace game {

void TargetFollowing::describe(engine::Describe<TargetFollowing>& d) {
    using T = TargetFollowing;
    describeFlock(d, "shieldEnemy");
    d.field("spawnPointChild", &T::spawnPointChild).field("isSpecial", &T::isSpecial);
    d.routine("ShotChild", &T::ShotChild).routine("BulletSpawn_27", &T::BulletSpawn_27);
    d.check([](const T& t) -> std::string {
        if (!t.spawnPointChild) return "spawnPointChild must name the escort's muzzle";
        if (t.isSpecial && !t.object().getComponent<engine::render::Animator>())
            return "isSpecial needs an Animator on the escort for its \"Shot\" bool";
        return {};
    });
}

void TargetFollowing::startShots() {
    if (!isSpecial) startRoutine("ShotChild");
}

void TargetFollowing::afterWake() {
    // Refreshed every frame, so rings fired late in a long routine start at the escort's current
    // place rather than where it stood seconds earlier.
    if (isSpecial) startPoint = transform().position().xy();
}

engine::Routine TargetFollowing::ShotChild() {
    if (player && engine::random().value() < kShotChance) {
        co_await engine::seconds(0.2f);
        fireSingleShot(spawnPointChild.get());
    }
    co_await engine::seconds(1.5f);
    startRoutine("ShotChild");
}

engine::Routine TargetFollowing::BulletSpawn_27(int n) {
    auto& rnd = engine::random();
    if (player && rnd.value() < kRingChance) {
        co_await engine::seconds(3);
        auto* anim = object().getComponent<engine::render::Animator>();
        if (anim) anim->setParameter("Shot", true);
        co_await engine::seconds(1);
        // With n = 12 the step is 30 degrees; with n = 0 there is no division and the rings hold
        // no bullets.
        float step = n > 0 ? 360.0f / static_cast<float>(n) : 0;
        float angle = 0;  // not reset between rings: each repeats the first's directions
        for (int ring = 0; ring < 5; ++ring) {
            co_await engine::seconds(0.1f);
            if (spawnPointChild) {
                Placement flash = Placement::unturnedAt(*spawnPointChild);
                flash.scale = engine::Vec3{1.4f, 1.4f, 1.4f};
                putOut(&PoolObject::GetObject_Muzzle_Enemy_Blue, flash);
            }
            for (int i = 0; i < n; ++i) {
                float rad = angle * engine::kDegToRad;
                // Sine goes to x and cosine to y, so angle 0 points up and rising angles turn
                // clockwise: 90 gives (1, 0).
                engine::Vec2 dir = engine::Vec2{std::sin(rad), std::cos(rad)}.normalized();
                Placement at{engine::Vec3{startPoint, 0}, 0, engine::Vec3{0.6f, 0.6f, 0.6f}};
                if (engine::Object* b = putOut(&PoolObjectBulletEnemy::GetObject_Enemy_BossBullet_2, at))
                    if (auto* body = b->getComponent<engine::Body>()) body->velocity = dir * kRingSpeed;
                angle += step;
            }
        }
        co_await engine::seconds(0.6f);
        // Looked up again because the Animator may have gone during the waits, leaving the earlier
        // pointer stale.
        if ((anim = object().getComponent<engine::render::Animator>())) anim->setParameter("Shot", false);
    }
    co_await engine::seconds(static_cast<float>(rnd.range(4, 8)));
    // Reached also when no rings were fired; without it the dive chain would stop here.
    startRoutine("RandomMove");
}

}  // namespace game
