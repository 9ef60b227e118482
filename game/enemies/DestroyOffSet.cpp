/*
 * Passes the object of every collider that enters to the pool-aware removal.
 */
#include "game/enemies/DestroyOffSet.h"

#include "engine/physics/collider.h"
#include "game/core/ObjectPool.h"

namespace game {

void DestroyOffSet::onTriggerEnter(engine::Collider& other) {
    removeObjectSparingShip(other.object());
}

}  // namespace game
