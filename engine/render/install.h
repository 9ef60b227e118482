#pragma once
// Puts rendering and animation into a new world: the "Camera", "Sprite", "Line", "Trail", "Particles" and
// "Animator" classes, the render system (last in the loop's render step) and the animation system.

namespace engine {
class World;
}

namespace engine::render {

void registerClasses();
void install(World& world);

}  // namespace engine::render
