/*
 * Each switch-on starts a routine that waits disableTime and switches the object off; with isIntro
 * set, the wait is left to removeObjectAfter, which destroys an object that is not in a pool.
 */
#include "game/core/Muzzle.h"

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "game/core/ObjectPool.h"

namespace game {

void Muzzle::describe(engine::Describe<Muzzle>& d) {
    d.field("disableTime", &Muzzle::disableTime)
        .field("isIntro", &Muzzle::isIntro)
        .routine("ActiveMuzzle", &Muzzle::ActiveMuzzle);
}

void Muzzle::onEnable() {
    startRoutine("ActiveMuzzle", disableTime);
}

engine::Routine Muzzle::ActiveMuzzle(float time) {
    if (isIntro) {
        removeObjectAfter(*this, time);
        co_return;
    }
    co_await engine::seconds(time);
    object().setActive(false);
}

}  // namespace game
