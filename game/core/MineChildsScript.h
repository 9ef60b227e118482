#pragma once
// A child of a burst mine: turns toward a random object carrying its target tag and flies at it, or straight
// up when there is none; explodes on the first target it touches and is gone five seconds after it started
// anyway.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class MineChildsScript : public engine::Component {
public:
    static constexpr float kLifetime = 5;

    engine::TemplateRef exploMineChild;
    float speedMineChild = 4;
    float rotateSpeed = 5;
    float damMine = 0;
    std::string targets = "Enemy";

    static void describe(engine::Describe<MineChildsScript>& d);
    void start() override;
    void physicsStep(float step) override;
    void onTriggerEnter(engine::Collider& other) override;
    void SelectMineTarget();

private:
    engine::Ref<engine::Object> target;
    engine::Ref<engine::Body> rb;
    engine::Vec2 dir;
    float rotateToTarget = 0;
    int tagArrayEnemy = 0;
    std::vector<engine::Ref<engine::Object>> arrayEnemy;
};

}  // namespace game
