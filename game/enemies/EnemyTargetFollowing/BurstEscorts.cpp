/*
 * Runs the burst cycle of two escort kinds. Each cycle rolls a chance, perhaps fires ten volleys
 * while a RotateObject turns the escort, then puts the spinner, rotation and animation back and
 * starts the next cycle by name. The two kinds share the whole routine and differ only in
 * bulletTint.
 */
#include "game/enemies/EnemyTargetFollowing/BurstEscorts.h"

#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/EnemyTargetFollowing/EscortDescribe.h"
#include "game/enemies/PooledShot.h"

namespace game {

// The template's body is in this source file, so the kinds that use it have their describe
// functions here as well.
template <class T>
void BurstEscort::describeBurst(engine::Describe<T>& d) {
    describeFlock(d, "shieldEnemy");
    d.field("spawnPointChild", &BurstEscort::spawnPointChild);
    d.routine("Shots", &BurstEscort::Shots);
    d.check([](const T& t) -> std::string {
        if (auto e = unsetPoint(t.spawnPointChild, "spawnPointChild"); !e.empty()) return e;
        if (!t.object().template getComponent<RotateObject>())
            return "_rotateObject: the escort needs a RotateObject to spin its bursts";
        if (!t.object().template getComponent<engine::render::Animator>())
            return "anim: the escort needs an Animator for its \"isShot\" bool";
        return {};
    });
}

void BurstEscort::createKind() {
    _rotateObject = object().getComponent<RotateObject>();
    anim = object().getComponent<engine::render::Animator>();
    // The spinner stays off outside bursts; Shots switches it on and off again.
    if (_rotateObject) _rotateObject->setEnabled(false);
}

engine::Routine BurstEscort::Shots() {
    auto& rnd = engine::random();
    // With no ship, or on 85% of the rolls, the burst is skipped and the cycle is just the rests
    // below, 2.2 to 3.7 seconds in all.
    if (player && rnd.value() < kChance) {
        if (anim) anim->setParameter("isShot", true);
        co_await engine::seconds(1);
        if (_rotateObject) {
            _rotateObject->setEnabled(true);
            _rotateObject->rotazioneSpeed = kBurstSpin;
        }
        for (int v = 0; v < 10; ++v) {
            // Waiting before each volley spreads the ten over 1.5 seconds, and the spinner turns
            // the muzzle points between them.
            co_await engine::seconds(0.15f);
            for (const auto& point : spawnPointChild) {
                if (!point) continue;
                Placement flash = Placement::unturnedAt(*point);
                flash.scale = engine::Vec3{0.9f, 0.9f, 1};
                putOut(&PoolObject::GetObject_Muzzle_Enemy_Red, flash);
                // The flashes go on without a ship; the bullets only while there is one.
                if (!player) continue;
                Placement at = Placement::at(*point);
                at.scale = engine::Vec3{0.5f, 0.3f, 1};
                at.color = bulletTint();
                if (auto* b = putOut(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemy_1, at))
                    sendAlong(*b, point->transform().up());
            }
        }
    }
    co_await engine::seconds(0.2f);
    // This runs after a skipped burst too, so each cycle ends in the same state whether or not it
    // fired.
    if (_rotateObject) {
        _rotateObject->setEnabled(false);
        _rotateObject->rotazioneSpeed = kRestSpin;
    }
    // The spin stops at whatever angle it has reached, so the escort is turned upright here.
    transform().setRotation(0);
    co_await engine::seconds(0.5f);
    if (anim) anim->setParameter("isShot", false);
    co_await engine::seconds(rnd.range(1.5f, 3.0f));
    // Each cycle is a new routine that starts its successor, which needs "Shots" registered under
    // this name.
    startRoutine("Shots");
}

void TargetFollowing_Enemy41::describe(engine::Describe<TargetFollowing_Enemy41>& d) {
    describeBurst(d);
}

std::optional<engine::Color> TargetFollowing_Enemy41::bulletTint() const {
    return engine::Color{0.94f, 0.45f, 1, 1};
}

void TargetFollowing_Enemy42::describe(engine::Describe<TargetFollowing_Enemy42>& d) {
    describeBurst(d);
}

}  // namespace game
