/*
 * Drives the shared life of the numbered drifters. start() takes the body, lets the kind prepare
 * itself, draws selectType and leaves begin() to start the one routine that fits the draw. From
 * then on frameStep moves a drifting enemy and hands the drift a pointer to isShotsMulti, the flag
 * through which movement and attack routine meet. The rolls and shots() are what those routines
 * ask before firing.
 */
#include "game/squadrons/EnemyVerticalMove/NumberedDrifter.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "game/squadrons/IndexedPoints.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

std::string NumberedDrifter::checkBody() const {
    return object().getComponent<engine::Body>() ? "" : "a drifter needs a Body for its fall";
}

std::string NumberedDrifter::checkPoints() const {
    return squadron::checkIndexedPoints(spawnPoints, "spawnPoints", numberBullet, "numberBullet");
}

void NumberedDrifter::onCreate() {
    isTack = false;
    isShotsMulti = false;
    createKind();
}

void NumberedDrifter::start() {
    _rb = object().getComponent<engine::Body>();
    startKind();
    selectType = engine::random().range(0, 1);
    begin();
    startPosition = transform().position();
}

void NumberedDrifter::begin() {
    if (selectType == 0) {
        startRoutine("Shot");
        return;
    }
    isTack = true;
    startRoutine(traits_.driftAttack);
}

void NumberedDrifter::frameStep(float dt) {
    if (!_playerShip) _playerShip = squadron::findShip(world());
    if (isTack)
        drift_.step(*this, _rb.get(), _playerShip.get(), startPosition.x, dt,
                    traits_.driftFires ? &isShotsMulti : nullptr);
    squadron::removeBelowView(*this, traits_.removalBelow);
}

bool NumberedDrifter::attackRoll() const {
    return _playerShip && squadron::roll(static_cast<float>(canAttack));
}

bool NumberedDrifter::driftAttackGoes() const {
    // The chance is drawn first, so a failed roll never looks up the camera. An enemy exactly on a
    // side edge of the view does not fire.
    if (!squadron::roll(static_cast<float>(canAttack))) return false;
    engine::render::CameraView view = engine::render::mainView(world());
    float x = transform().position().x;
    return x > view.viewportToWorld({0, 0}).x && x < view.viewportToWorld({1, 0}).x;
}

int NumberedDrifter::shots() const {
    // With numberBullet 5 and three points this gives 3, which keeps the callers' index inside
    // spawnPoints.
    return std::min(numberBullet, static_cast<int>(spawnPoints.size()));
}

}  // namespace game
