#pragma once
// Makes the physics components known to the data files ("Body", "Circle", "Box", "Polygon") and gives the
// world its physics system.

namespace engine {
class World;
}

namespace engine::physics {

void install(World& world);

}  // namespace engine::physics
