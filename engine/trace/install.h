#pragma once
// Registers the lab trace's component.

namespace engine {
class World;
}

namespace engine::trace {

void install(World& world);

}  // namespace engine::trace
