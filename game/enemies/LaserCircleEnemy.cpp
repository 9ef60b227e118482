/*
 * Shows a hit effect for each physics step a collider stays in the ring, on the ship while its
 * shield is down and on the shield while it is up.
 */
#include "game/enemies/LaserCircleEnemy.h"

#include "engine/core/describe.h"
#include "engine/physics/collider.h"
#include "game/core/Player_Script.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"

namespace game {

void LaserCircleEnemy::describe(engine::Describe<LaserCircleEnemy>& d) {
    d.field("damageLaserCircle", &LaserCircleEnemy::damageLaserCircle);
}

void LaserCircleEnemy::onTriggerStay(engine::Collider& other) {
    Player_Script* ship = Player_Script::singleton.get();
    engine::Object* shield = ship ? ship->shield.get() : nullptr;
    bool shieldUp = shield && shield->activeSelf();
    // Without a ship the shield counts as down, and the effect falls back to the touched object's
    // own place.
    if (other.compareTag("Player") && !shieldUp)
        showEffect(&PoolObject::GetObject_Hit_Player, ship ? ship->transform() : other.transform());
    else if (other.compareTag("Shield") && shieldUp)
        showEffect(&PoolObject::GetObject_Hit_Shield_Player, shield->transform());
}

}  // namespace game
