#pragma once
// What the guns and homing bullets aim at: the last active object tagged "Player", in creation order, nearer
// than 1000 units. Thousands of homing bullets ask every frame, so the tagged objects are gathered once a
// frame.

#include "engine/core/math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

engine::Object* aimTarget(engine::World& world, engine::Vec3 from);

}  // namespace game
