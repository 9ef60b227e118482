/*
 * Fires pairs of volleys on a chance roll, with the animator's "canShot" bool raised ahead of
 * each. start() fetches the animator and begins Shot(), which waits, rolls, calls volley() twice
 * and starts itself again. The frame step supplies `_playerShip`, which the roll depends on.
 */
#include "game/squadrons/SimpleShooters/Enemy_36_Controller.h"

#include <string>

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/SimpleShooters/ShotAnimation.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void Enemy_36_Controller::describe(engine::Describe<Enemy_36_Controller>& d) {
    using E = Enemy_36_Controller;
    d.field("spawnPoints", &E::spawnPoints)
        .field("numberBullet", &E::numberBullet)
        .field("canAttack", &E::canAttack)
        .routine("Shot", &E::Shot);
    d.check([](const E& e) -> std::string {
        std::string problem = squadron::checkObjects(e.spawnPoints, "spawnPoints", true);
        if (!problem.empty()) return problem;
        // The count may equal the list's size: with four points 4 passes and 5 is refused.
        if (e.numberBullet < 0 || e.numberBullet > static_cast<int>(e.spawnPoints.size()))
            return "numberBullet " + std::to_string(e.numberBullet) + " is outside the " +
                   std::to_string(e.spawnPoints.size()) + " points of spawnPoints";
        return {};
    });
}

void Enemy_36_Controller::start() {
    // showShot() does nothing when this reference is empty, so an enemy without an animator still
    // fires.
    anim = object().getComponent<engine::render::Animator>();
    startRoutine("Shot");
}

void Enemy_36_Controller::frameStep(float) {
    if (!_playerShip) _playerShip = squadron::findShip(world());
}

void Enemy_36_Controller::volley() {
    for (int k = 0; k < numberBullet && k < static_cast<int>(spawnPoints.size()); ++k) {
        engine::Object* point = spawnPoints[static_cast<std::size_t>(k)].get();
        if (!point) continue;
        squadron::muzzleFlash(*point, {kFlashScale, kFlashScale, kFlashScale});
        // Flash and bullet are put out unturned; only the direction of flight follows the muzzle's
        // up axis.
        Placement at = Placement::unturnedAt(*point);
        at.scale = engine::Vec3{0.8f, 0.5f, 1};
        squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemy_1, at,
                            point->transform().up());
    }
}

engine::Routine Enemy_36_Controller::Shot() {
    co_await engine::seconds(2);
    // The ship is tested once, before the pair: if it goes during the volleys, both are still
    // fired.
    if (_playerShip && squadron::roll(static_cast<float>(canAttack))) {
        for (int v = 0; v < 2; ++v) {
            showShot(anim, "canShot", true);
            // The bool leads its volley by half a second. A successful round lasts 2 + 2 × 0.51 +
            // 0.2 = 3.22 s, a failed one 2.2 s.
            co_await engine::seconds(0.5f);
            volley();
            co_await engine::seconds(0.01f);
            showShot(anim, "canShot", false);
        }
    }
    co_await engine::seconds(0.2f);
    startRoutine("Shot");
}

}  // namespace game
