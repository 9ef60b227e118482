#pragma once
// The enemies' ordinary bullet. It flies straight along its own up axis under physics (`canVertical`), or is
// stepped along the direction its shooter aimed it; it goes when it leaves the view or touches the ship. A
// pooled bullet is switched off (back to its pool), one made from a template is destroyed. Each time the pool
// hands one out again it flies as its template says until its shooter sets it otherwise.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/ObjectPool.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class BulletEnemyHorizontal : public engine::Component, public PoolRestorable {
public:
    float speedBullet = 5;     // units a second; negative flies backwards
    bool canVertical = false;  // along its own up axis under physics
    bool isNotBoost = false;   // the stepped flight leaves it where it is

    static void describe(engine::Describe<BulletEnemyHorizontal>& d);
    void start() override;
    void onEnable() override;
    void frameStep(float dt) override;
    void physicsStep(float step) override;
    void onTriggerEnter(engine::Collider& other) override;
    void restoreFromTemplate(const engine::Component& original) override;

    // The aimed direction, normalised; a direction this short is zero.
    void SetDirection(engine::Vec2 direction) { _direction = direction.normalized(); }
    float DamageEnemyBullet() const { return damage; }
    engine::Vec2 direction() const { return _direction; }

private:
    void flyStraight();

    engine::Vec2 _direction;
    float damage = 10;
    // The view's corners when the bullet first started; a reused bullet keeps them.
    engine::Vec2 min, max;
};

}  // namespace game
