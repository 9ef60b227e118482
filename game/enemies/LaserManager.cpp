/*
 * Makes the effect at the position and rotation of the object that came in, not at the point of
 * contact; colliders with tags other than the two tested are ignored.
 */
#include "game/enemies/LaserManager.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

void LaserManager::describe(engine::Describe<LaserManager>& d) {
    d.field("_lineRendered", &LaserManager::_lineRendered).field("effect", &LaserManager::effect);
    d.check([](const LaserManager& l) -> std::string {
        return l.effect ? "" : "field \"effect\" must name the effect template";
    });
}

void LaserManager::onCreate() {
    // A line that is already named is kept; the lookup only fills an empty reference.
    if (!_lineRendered) _lineRendered = object().getComponent<engine::render::Line>();
}

void LaserManager::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player") && !other.compareTag("Shield")) return;
    world().instantiate(effect, other.transform().position(), other.transform().rotation());
}

}  // namespace game
