/*
 * Alternates between waiting, armed and firing: frameStep counts timeForShot down, sets canShot,
 * and casts a ray each armed frame until it meets the ship. It then disarms, starts the Shot
 * routine and draws a new wait. The routine handles the delayed bullet and the animation flag
 * while frameStep goes on counting.
 */
#include "game/enemies/ShotsWhitRay.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"

namespace game {
namespace {

const engine::Name& shotParameter() {
    static const engine::Name name("Shot");
    return name;
}

}  // namespace

void ShotsWhitRay::describe(engine::Describe<ShotsWhitRay>& d) {
    using S = ShotsWhitRay;
    d.field("EnemyBullet", &S::EnemyBullet)
        .field("PointSpawnBullet", &S::PointSpawnBullet)
        .field("range", &S::range)
        .field("canShot", &S::canShot)
        .field("timeForShot", &S::timeForShot)
        .routine("Shot", &S::Shot);
    d.check([](const S& s) -> std::string {
        if (!s.EnemyBullet) return "field \"EnemyBullet\" must name the bullet template";
        if (!s.PointSpawnBullet) return "field \"PointSpawnBullet\" must name the gun's spawn point";
        if (!s.object().getComponent<engine::render::Animator>())
            return "needs an Animator on its object for \"Shot\"";
        return {};
    });
}

void ShotsWhitRay::onCreate() {
    timeForShot = engine::random().range(1.0f, 4.0f);
}

void ShotsWhitRay::start() {
    // Replaces the wait drawn in onCreate, so the first wait is 1 to 4 s from here.
    timeForShot = engine::random().range(1.0f, 4.0f);
    anim = object().getComponent<engine::render::Animator>();
}

void ShotsWhitRay::frameStep(float dt) {
    timeForShot -= dt;
    // canShot stays true while the timer runs on below 0; only a sighting clears it.
    if (timeForShot <= 0) canShot = true;
    engine::Object* gun = PointSpawnBullet.get();
    if (!canShot || !gun) return;
    // Down is this object's own, so a tilted shooter looks along its tilt, although the ray starts
    // at the gun.
    engine::Vec2 down = (-transform().up()).normalized();
    engine::RayHit hit =
        engine::rayCast(gun->transform().position().xy(), down, kRayLength, engine::kAllLayers);
    engine::Collider* c = hit.collider.get();
    if (!c || !c->object().compareTag("Player")) return;
    canShot = false;
    if (engine::render::Animator* a = anim.get()) a->setParameter(shotParameter(), true);
    startRoutine("Shot");
    // Counted from the sighting, not from the bullet. The routine takes 1.2 + 0.4 = 1.6 s, less
    // than the shortest wait of 2 s, so the flag is due to be lowered before the next sighting.
    timeForShot = engine::random().range(2.0f, 4.0f);
}

// If no ship is found at the start, both the aiming wait and the bullet are skipped, but the flag
// is still lowered after 0.4 s.
engine::Routine ShotsWhitRay::Shot() {
    if (world().findWithTag("Player")) {
        co_await engine::seconds(kAimTime);
        // The gun is looked up again after the wait because it may have gone in the meantime.
        if (engine::Object* gun = PointSpawnBullet.get(); gun && EnemyBullet)
            world().instantiate(EnemyBullet, gun->transform().position());
    }
    co_await engine::seconds(kRecoilTime);
    if (engine::render::Animator* a = anim.get()) a->setParameter(shotParameter(), false);
}

}  // namespace game
