#pragma once
// The meteors that drift across the menus' backdrops: one comes in from the left or the right edge, at a
// random height, size and speed, tilted 45 degrees, and flies across and down. Its template removes it.

#include "engine/core/template_ref.h"

namespace engine {
class World;
}

namespace game {

void spawnBackgroundMeteor(engine::World& world, const engine::TemplateRef& t, float scaleMin, float scaleMax,
                           float speedMin, float speedMax);

}  // namespace game
