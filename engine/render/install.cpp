/*
 * Registers the component classes under the names that scene data uses, then gives a world its
 * animation and render systems.
 */
#include "engine/render/install.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/animation_system.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line.h"
#include "engine/render/particles.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/trail.h"

namespace engine::render {

// Needs no world, so the classes can be registered without creating either system; install() calls
// it before adding them.
void registerClasses() {
    registerClass<Camera>("Camera");
    registerClass<Sprite>("Sprite");
    registerClass<Line>("Line");
    registerClass<Trail>("Trail");
    registerClass<Particles>("Particles");
    registerClass<Animator>("Animator");
}

void install(World& world) {
    registerClasses();
    world.emplaceSystem<AnimationSystem>(world);
    world.emplaceSystem<RenderSystem>(world);
}

}  // namespace engine::render
