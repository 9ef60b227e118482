#pragma once
// A moon circling the second world boss (tag "Orbit"). Its laser handler is here so far: the beam shows
// its spark on the moon and does no damage. The orbit and the other hits come with the boss.

#include "engine/core/component.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace game {

class CircularMovement : public engine::Component {
public:
    static constexpr float kLaserHitScale = 1.2f;

    void LifeDecreaseLaserNeutral_2(const engine::RayHit& hitPar);
};

}  // namespace game
