#include "game/squadrons/EnemyVerticalFormation/VerticalDrift.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "game/core/ManagerGeneraly.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

bool VerticalDrift::shipColliderOn(const engine::Component& self, const engine::Object* ship) {
    ManagerGeneraly* manager = ManagerGeneraly::instance.get();
    if (manager && manager->player) return squadron::canAttack(manager->player.get());
    if (!told_) {
        told_ = true;
        engine::log::warning(self.object().path() +
                             ": no mission manager with a ship; the drift reads the ship found by its tag");
    }
    // A kept ship that is switched off has its collider out of play, as the manager's ship has while it is
    // away.
    return ship && ship->activeInHierarchy() && squadron::canAttack(ship);
}

void VerticalDrift::step(engine::Component& self, engine::Body* body, const engine::Object* ship,
                         float startX, float dt, bool* isShotsMulti) {
    bool colliderOn = shipColliderOn(self, ship);
    engine::Transform& t = self.transform();
    engine::render::CameraView view = engine::render::mainView(self.world());
    auto viewX = [&view](float u) { return view.viewportToWorld({u, 0}).x; };
    if (ship && t.position().y < view.viewportToWorld({0, kLowerPart}).y) {
        if (isShotsMulti) *isShotsMulti = true;
        if (startX > viewX(kEdge) && startX <= viewX(0.5f))  // started on the left
            t.translate(engine::Vec2{kSlide.x, -kSlide.y} * dt, engine::Space::Self);
        else if (startX > viewX(0.5f) && startX < viewX(1 - kEdge))  // on the right
            t.translate(engine::Vec2{-kSlide.x, -kSlide.y} * dt, engine::Space::Self);
    }
    // Both can act in one frame: a ship that is back but not yet hit-able still draws the slide.
    if (!ship || !colliderOn) {
        if (isShotsMulti) *isShotsMulti = false;
        if (body) body->velocity = kFallback;
        t.setRotation(0);
    }
}

}  // namespace game
