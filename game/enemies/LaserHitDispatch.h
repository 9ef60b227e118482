#pragma once
// Which laser-hit handler a beam's ray calls, by the tag of the object it hits. Thirteen rows, tested in
// order. A beam hurts only the other side: the ship's own beam never calls the ship's and its shield's rows,
// an enemy's beam never calls the rows of enemies, installations and tiles; the moons, enemy shields and
// laser targets answer both.

#include <string_view>

#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace game {

struct LaserRow {
    int number = 0;              // 1..13; 0: the tag is in no row
    std::string_view component;  // the handler's class, for messages
    bool forThisBeam = false;    // the row answers a beam of this side
    bool called = false;         // the handler ran
};

// Finds the row of the hit object's tag and, when `call` is set and the row answers this side, calls its
// handler with a copy of the hit. A hit object without the row's component is left alone (called stays
// false).
LaserRow dispatchLaserHit(const engine::RayHit& hit, bool fromShip, bool call);

}  // namespace game
