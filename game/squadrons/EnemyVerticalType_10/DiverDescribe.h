#pragma once
// The design values every vertical diver shares, for the kinds' describe functions.

#include <string>

#include "engine/core/describe.h"
#include "game/squadrons/EnemyVerticalType_10/VerticalDiver.h"

namespace game {

template <class T>
void VerticalDiver::describeFlight(engine::Describe<T>& d, const char* suffix) {
    std::string s = suffix;
    d.field("pointSpawn_" + s, &VerticalDiver::pointSpawn)
        .field("speed_" + s, &VerticalDiver::speed)
        .field("numBullet", &VerticalDiver::numBullet);
}

}  // namespace game
