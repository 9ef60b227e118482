/*
 * Builds the volley kinds from one shared shot loop and a constant VolleyShape for each. ShotChild
 * asks volley() for the kind's shape, raises the kind's signal, fires from the points through
 * fireVolley, lowers the signal and restarts itself by name. A further kind needs a shape, an
 * override of volley() and a describe function that calls describeVolley.
 */
#include "game/enemies/EnemyTargetFollowing/VolleyEscorts.h"

#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/EnemyTargetFollowing/EscortDescribe.h"

namespace game {

namespace {

using engine::Vec3;
using P = PoolObject;
using B = PoolObjectBulletEnemy;

// The initialisers follow the field order of VolleyShape: chance, flash settings, then bullet
// settings. Empty braces leave a colour, layer or order unset.
const VolleyShape kVolley36{0.1f, &P::GetObject_Muzzle_Enemy_Red,    Vec3{0.5f, 0.5f, 0.5f}, {}, {},
                            {},   &B::GetObject_Enemy_BulletEnemy_1, Vec3{0.6f, 0.3f, 1},    {}, {}};
// The null flash makes fireVolley skip its flash block, so the four flash settings after it are
// not read.
const VolleyShape kVolley46{
    0.2f, nullptr, {}, {}, {}, {}, &B::GetObject_Enemy_Bullet_Enemy_3, Vec3{0.6f, 1.2f, 1}, {}, {}};
const VolleyShape kVolley37{0.2f,
                            &P::GetObject_Muzzle,
                            Vec3{0.8f, 0.8f, 1},
                            engine::Color{0.9764f, 0.6549f, 0.2862f, 1},
                            engine::render::SortingLayer::Foreground,
                            7,
                            &B::GetObject_Enemy_Bullet_Enemy_3,
                            Vec3{0.6f, 0.6f, 1},
                            engine::Color{1, 0.7929f, 0.2039f, 1},
                            4};

}  // namespace

template <class T>
void VolleyEscort::describeVolley(engine::Describe<T>& d) {
    describeFlock(d, "shieldEnemy");
    d.field("spawnPointChild", &VolleyEscort::spawnPointChild);
    d.routine("ShotChild", &VolleyEscort::ShotChild);
    d.check([](const T& t) { return unsetPoint(t.spawnPointChild, "spawnPointChild"); });
}

engine::Routine VolleyEscort::ShotChild() {
    // The reference is held across the waits, so an override must return a shape that outlives the
    // routine, as the constants above do.
    const VolleyShape& shape = volley();
    if (player && engine::random().value() < shape.chance) {
        signalShot(true);
        // The volley falls midway through a signal of 1.7 s; with the rest below, a firing pass
        // takes 3.2 s and an idle one 1.5 s.
        co_await engine::seconds(0.85f);
        fireVolley(spawnPointChild, shape);
        co_await engine::seconds(0.85f);
        signalShot(false);
    }
    co_await engine::seconds(1.5f);
    startRoutine("ShotChild");
}

void TargetFollowing_Enemy36::describe(engine::Describe<TargetFollowing_Enemy36>& d) {
    describeVolley(d);
    d.check([](const TargetFollowing_Enemy36& t) -> std::string {
        return t.object().getComponent<engine::render::Animator>()
                   ? ""
                   : "anim: the escort needs an Animator for its \"canShot\" bool";
    });
}

void TargetFollowing_Enemy36::createKind() {
    // Kept for signalShot, which would otherwise have to search for it twice a volley.
    anim = object().getComponent<engine::render::Animator>();
}

const VolleyShape& TargetFollowing_Enemy36::volley() const {
    return kVolley36;
}

void TargetFollowing_Enemy36::signalShot(bool on) {
    if (anim) anim->setParameter("canShot", on);
}

void TargetFollowing_Enemy46::describe(engine::Describe<TargetFollowing_Enemy46>& d) {
    describeVolley(d);
}

const VolleyShape& TargetFollowing_Enemy46::volley() const {
    return kVolley46;
}

void TargetFollowing_Enemy_37::describe(engine::Describe<TargetFollowing_Enemy_37>& d) {
    describeVolley(d);
}

const VolleyShape& TargetFollowing_Enemy_37::volley() const {
    return kVolley37;
}

}  // namespace game
