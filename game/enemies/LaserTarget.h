#pragma once
// Marks an object (tag "TargetLaser") that a laser beam stops on and does nothing to.

#include "engine/core/component.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace game {

class LaserTarget : public engine::Component {
public:
    void TargetLaser(const engine::RayHit& /*hitPar*/) {}
};

}  // namespace game
