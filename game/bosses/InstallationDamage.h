#pragma once
// What the ground installations (turrets, tank turrets, cannon towers) share: one frame of the ship's laser
// on them, and their death.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"
#include "game/enemies/LaserDamage.h"

namespace game {

class EnemyController;

struct Installation {
    engine::Component& self;
    std::string_view ownTag;  // the tag its laser hits must carry to hurt it
    LaserTable table;
    float& health;
    EnemyController* mirror;  // an enemy whose life takes the same damage, if any
    engine::Vec3 exploSize;
    engine::Object& dyingPart;  // what its death destroys
    bool& dead;                 // its death has been paid
};

// An explosion at the installation, 250 points, an ordinary drop and the dying part destroyed; once.
void installationDeath(const Installation& it);
// One frame of the ship's laser: nothing at or above the top of the view; otherwise a laser-hit effect, the
// damage of the current laser on a hit of the installation's own tag, and its death at health 0 or below.
void installationLaserHit(const Installation& it, const engine::RayHit& hit);

}  // namespace game
