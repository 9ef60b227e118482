#pragma once
// The ship's missile. When it starts it picks one enemy of the scene at random and homes on it, but only
// when that enemy is in the upper 40 % of the view (or just off its sides); otherwise, or once its target
// is gone, it flies straight up. It is removed once it leaves the view; enemies read its damage.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyController;

class HomingMissile : public engine::Component {
public:
    static constexpr float kTargetAboveViewport = 0.6f;  // of the view's height
    static constexpr float kTargetMargin = 0.5f;         // units outside the view still count

    float speed = 6;
    float rotateSpeed = 200;
    float damMissle = 10;

    float DamageMissle() const { return damMissle; }

    static void describe(engine::Describe<HomingMissile>& d);
    void onCreate() override;
    void start() override;
    void physicsStep(float step) override;
    // The steering of one physics step.
    void SelectTargets();

    // The enemy it homes on, if it chose one.
    engine::Object* homingOn() const { return objOn ? objective.get() : nullptr; }

private:
    bool targetAlive() const;

    engine::Ref<engine::Object> objective;
    engine::Ref<engine::Object> target;
    engine::Ref<engine::Body> rb;
    engine::Vec2 dir;
    engine::Vec2 max, min;  // the view's top-right and bottom-left corners when the missile was made
    std::vector<engine::Ref<EnemyController>> enemies;
    int rand = 0;
    bool objOn = false;
};

}  // namespace game
