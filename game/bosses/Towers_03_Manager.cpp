/*
 * Routes laser hits on the tower to installationLaserHit, naming the turret part as what dies and
 * passing the tower's own health and dead_ by reference.
 */
#include "game/bosses/Towers_03_Manager.h"

#include "engine/core/describe.h"
#include "game/bosses/InstallationDamage.h"
#include "game/enemies/EnemyController.h"

namespace game {

void Towers_03_Manager::describe(engine::Describe<Towers_03_Manager>& d) {
    d.field("destroyChildTurret", &Towers_03_Manager::destroyChildTurret)
        .field("hitSizeTurret", &Towers_03_Manager::hitSizeTurret)
        .field("exploSizeTurret", &Towers_03_Manager::exploSizeTurret)
        .field("_ecTurret", &Towers_03_Manager::_ecTurret)
        .field("health", &Towers_03_Manager::health);
}

void Towers_03_Manager::Turret_2_Laser(const engine::RayHit& hitPar) {
    engine::Object* turret = destroyChildTurret.get();
    // Catches a turret part destroyed by other means, when dead_ is still false; the dereference
    // below also needs a live object.
    if (!turret || turret->destroyRequested()) return;
    installationLaserHit(
        {*this, "Turret_2", LaserTable::Turret, health, _ecTurret.get(), exploSizeTurret, *turret, dead_},
        hitPar);
}

}  // namespace game
