#pragma once
// The design values the numbered drifters share, for the kinds' describe functions.

#include "engine/core/describe.h"
#include "game/squadrons/EnemyVerticalMove/NumberedDrifter.h"

namespace game {

template <class T>
void NumberedDrifter::describePoints(engine::Describe<T>& d, bool withBurst) {
    d.field("spawnPoints", &NumberedDrifter::spawnPoints)
        .field("numberBullet", &NumberedDrifter::numberBullet)
        .field("canAttack", &NumberedDrifter::canAttack);
    if (withBurst) d.field("numBulMulti", &NumberedDrifter::numBulMulti);
}

}  // namespace game
