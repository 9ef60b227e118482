#pragma once
// The side crossers: they fly level across the view at 2 units a second, one to the right
// (EnemyHorizontalLeft, which comes in from the left) and one to the left (EnemyHorizontalRight), fire their
// bullets from every muzzle twice a second from their first second on, and are gone after 6 s. Touched by
// the ship's laser they blow up at once and take what touched them along, unless it is part of the ship.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class HorizontalCrosser : public engine::Component {
public:
    static constexpr float kSpeed = 2;
    static constexpr float kLifetime = 6;  // from its first frame
    static constexpr float kFirstShot = 1, kShotPeriod = 0.5f;

    float speed = kSpeed;
    engine::TemplateRef Explosion;
    engine::TemplateRef Bullet;
    std::vector<engine::Ref<engine::Object>> SpawnsBullet;

    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;
    void onTriggerEnter(engine::Collider& other) override;

    void EmittionBullet();

protected:
    // +1 flies right, −1 left.
    explicit HorizontalCrosser(float direction) : direction_(direction) {}

    template <class T>
    static void describeCrosser(engine::Describe<T>& d);

private:
    float direction_;
    bool timed_ = false;
};

class EnemyHorizontalLeft final : public HorizontalCrosser {
public:
    EnemyHorizontalLeft() : HorizontalCrosser(1) {}
    static void describe(engine::Describe<EnemyHorizontalLeft>& d);
};

class EnemyHorizontalRight final : public HorizontalCrosser {
public:
    EnemyHorizontalRight() : HorizontalCrosser(-1) {}
    static void describe(engine::Describe<EnemyHorizontalRight>& d);
};

}  // namespace game
