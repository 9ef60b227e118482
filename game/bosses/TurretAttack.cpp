/*
 * Feeds laser hits into installationLaserHit with this component's health and dead_ by reference,
 * so both change in place. The enemy behind _ecTurret, if there is one, loses the same life, and
 * death removes the component's own object.
 */
#include "game/bosses/TurretAttack.h"

#include "engine/core/describe.h"
#include "game/bosses/InstallationDamage.h"
#include "game/enemies/EnemyController.h"

namespace game {

void TurretAttack::describe(engine::Describe<TurretAttack>& d) {
    d.field("hitSizeTurret", &TurretAttack::hitSizeTurret)
        .field("exploSizeTurret", &TurretAttack::exploSizeTurret)
        .field("_ecTurret", &TurretAttack::_ecTurret)
        .field("health", &TurretAttack::health);
}

void TurretAttack::TurretLaser(const engine::RayHit& hitPar) {
    installationLaserHit(
        {*this, "Turret", LaserTable::Turret, health, _ecTurret.get(), exploSizeTurret, object(), dead_},
        hitPar);
}

}  // namespace game
