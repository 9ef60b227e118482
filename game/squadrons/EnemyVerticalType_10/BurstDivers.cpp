/*
 * Runs the volley attacks of the divers that chain their own runs. start() launches the first run
 * by name, and each run ends by launching the next, so the base's `change` flag plays no part. A
 * run passes gate(), sets canAttak so that the base turns the diver to the ship, raises the
 * animator bool and calls volley() numBullet times.
 */
#include "game/squadrons/EnemyVerticalType_10/BurstDivers.h"

#include "engine/render/animator.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/EnemyVerticalType_10/DiverDescribe.h"

namespace game {

namespace {

std::string needsAnimator(const engine::Component& c, const char* parameter) {
    if (c.object().getComponent<engine::render::Animator>()) return {};
    return std::string("needs an Animator on its object for the bool \"") + parameter + "\"";
}

}  // namespace

template <class T>
void BurstDiver::describeBurst(engine::Describe<T>& d, const char* suffix) {
    describeFlight(d, suffix);
    // The suffix must rebuild the routine name given to the constructor: "28" makes
    // "BulletSpawn_28". Otherwise the chain would ask for a name that is not registered here.
    d.routine(std::string("BulletSpawn_") + suffix, &BurstDiver::BulletSpawn);
    // Only the pointer is captured, so the suffix text must outlive the check; the callers pass
    // string literals.
    d.check([suffix](const T& t) {
        if (auto e = t.checkPoints(suffix, false); !e.empty()) return e;
        return needsAnimator(t, t.shotBool_);
    });
}

void Enemy_28_Vertical::describe(engine::Describe<Enemy_28_Vertical>& d) {
    describeBurst(d, "28");
}

void Enemy_29_Vertical::describe(engine::Describe<Enemy_29_Vertical>& d) {
    describeBurst(d, "29");
}

void Enemy_30_Vertical::describe(engine::Describe<Enemy_30_Vertical>& d) {
    describeBurst(d, "30");
}

void BurstDiver::start() {
    anim = object().getComponent<engine::render::Animator>();
    IsPath = true;
    canAttak = false;
    startRoutine(routine_);
}

engine::Routine BurstDiver::BulletSpawn() {
    if (gate()) {
        canAttak = true;
        co_await engine::seconds(1);
        if (anim) anim->setParameter(shotBool_, true);
        co_await engine::seconds(0.5f);
        // With numBullet 3 the last volley leaves 1 + 0.5 + 0.3 = 1.8 s after the gate.
        for (int i = 0; i < numBullet; ++i) {
            co_await engine::seconds(0.1f);
            volley(&PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Mini_Boss_1);
        }
    }
    // Reached after a failed gate too, so the next try comes 1.5 s later instead of at once.
    co_await engine::seconds(0.5f);
    if (anim) anim->setParameter(shotBool_, false);
    IsPath = true;
    canAttak = false;
    co_await engine::seconds(1);
    startRoutine(routine_);
}

void Enemy_36_Vertical_T10::describe(engine::Describe<Enemy_36_Vertical_T10>& d) {
    describeFlight(d, "36");
    d.routine("BulletSpawn_36", &Enemy_36_Vertical_T10::BulletSpawn_36);
    d.check([](const Enemy_36_Vertical_T10& t) {
        if (auto e = t.checkPoints("36", false); !e.empty()) return e;
        return needsAnimator(t, "canShot");
    });
}

void Enemy_36_Vertical_T10::start() {
    anim = object().getComponent<engine::render::Animator>();
    IsPath = true;
    canAttak = false;
    startRoutine("BulletSpawn_36");
}

engine::Routine Enemy_36_Vertical_T10::BulletSpawn_36() {
    if (gate()) {
        canAttak = true;
        // Raised before the one-second wait, where 28, 29 and 30 raise theirs after it.
        if (anim) anim->setParameter("canShot", true);
        co_await engine::seconds(1);
        for (int i = 0; i < numBullet; ++i) {
            co_await engine::seconds(0.1f);
            volley(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemy_1);
        }
    }
    co_await engine::seconds(0.75f);
    if (anim) anim->setParameter("canShot", false);
    canAttak = false;
    // With the 0.75 s above, the rest between runs is 3.25 to 4.25 s, whether or not the gate let
    // this one fire.
    co_await coolDown();
    startRoutine("BulletSpawn_36");
}

}  // namespace game
