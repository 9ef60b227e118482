/*
 * Holds the shared steps the shooters build their attacks from. The shot helpers all go through
 * putOut(), which takes a pool getter and a Placement; fireAlong() and fireAt() then give the
 * bullet its direction. The checks on the ship and the dice keep no state here, so callers hold
 * their own reference to the ship.
 */
#include "game/squadrons/SquadronKit.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/ObjectPool.h"
#include "game/core/PoolObject.h"

namespace game::squadron {

engine::Object* findShip(engine::World& w) {
    return w.findWithTag("Player");
}

bool canAttack(const engine::Object* ship) {
    // A null ship and a ship without a collider both end as "cannot be attacked".
    const engine::Collider* c = ship ? ship->getComponent<engine::Collider>() : nullptr;
    return c && c->enabled();
}

bool roll(float percent) {
    return engine::random().value() < percent / 100.0f;
}

bool attackRoll(const engine::Object* ship, float percent) {
    return canAttack(ship) && roll(percent);
}

float facingAngle(engine::Vec3 toward) {
    float len = toward.length();
    // Scaling does not change the angle; the step matters for a vector too short to normalise,
    // which becomes exactly zero. atan2(0, 0) is 0, hence 90 degrees.
    engine::Vec3 d = len > engine::kNormaliseEpsilon ? toward * (1 / len) : engine::Vec3{};
    return std::atan2(d.y, d.x) * 57.29578f + 90;
}

void faceToward(engine::Transform& t, const engine::Object& target) {
    t.setRotation(facingAngle(target.transform().position() - t.position()));
}

engine::Object* muzzleFlash(const engine::Object& point, engine::Vec3 scale) {
    Placement at = Placement::unturnedAt(point);
    at.scale = scale;
    return putOut(&PoolObject::GetObject_Muzzle_Enemy_Red, at);
}

engine::Object* fireAlong(EnemyBulletKind kind, const Placement& at, engine::Vec2 direction) {
    engine::Object* b = putOut(kind, at);
    if (b) sendAlong(*b, direction);
    return b;
}

engine::Object* fireAt(EnemyBulletKind kind, const Placement& at, engine::Vec2 target) {
    engine::Object* b = putOut(kind, at);
    // Measured from where the bullet stands once put out, not from the shooter.
    if (b) sendAlong(*b, target - b->transform().position().xy());
    return b;
}

void removeBelowView(engine::Component& self, float margin) {
    // Viewport (0, 0) is the bottom corner; only its height is used. With the bottom at −5 and a
    // margin of 1, removal is asked for below −6.
    float bottom = engine::render::mainView(self.world()).viewportToWorld({0, 0}).y;
    if (self.transform().position().y < bottom - margin) removeObjectAfter(self, kRemovalDelay);
}

std::string checkObjects(const std::vector<engine::Ref<engine::Object>>& list, std::string_view field,
                         bool mayBeEmpty) {
    // The empty list is settled first; the loop then reports the first unset entry's field without
    // its index.
    if (list.empty() && !mayBeEmpty) return std::string(field) + " needs at least one object";
    for (const auto& o : list)
        if (!o) return std::string(field) + " has an unset entry";
    return {};
}

}  // namespace game::squadron
