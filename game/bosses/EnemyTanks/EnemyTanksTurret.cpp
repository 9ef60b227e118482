/*
 * Hands a laser hit to installationLaserHit with the turret's health and dead_ by reference, so
 * the shared code changes them in place. No mirror enemy is passed, and death removes the
 * component's own object.
 */
#include "game/bosses/EnemyTanks/EnemyTanksTurret.h"

#include "engine/core/describe.h"
#include "game/bosses/InstallationDamage.h"

namespace game {

void EnemyTanksTurret::describe(engine::Describe<EnemyTanksTurret>& d) {
    d.field("hitSizeTurret", &EnemyTanksTurret::hitSizeTurret)
        .field("exploSizeTurret", &EnemyTanksTurret::exploSizeTurret)
        .field("health", &EnemyTanksTurret::health);
}

void EnemyTanksTurret::TurretLaser(const engine::RayHit& hitPar) {
    installationLaserHit(
        {*this, "Turret_Tank", LaserTable::Tank, health, nullptr, exploSizeTurret, object(), dead_}, hitPar);
}

}  // namespace game
