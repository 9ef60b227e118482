#pragma once
// A diver that weaves down the screen on a sine wave until it crosses an attack zone (a collider tagged
// "Attak"), then turns on the ship and chases it at a jittering 3 to 5 units a second. The ship's laser
// beam or the ship itself destroys it for 100 points.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class AI_Sine_Move : public engine::Component {
public:
    static constexpr int kScore = 100;
    static constexpr float kDrift = 0.5f;  // the body's own slow fall

    float speed = 1.5f;
    float sinAmplitude = 1;
    float sinFrequency = 1;
    engine::TemplateRef Explosion;

    static void describe(engine::Describe<AI_Sine_Move>& d);
    void start() override;
    void frameStep(float dt) override;
    void onTriggerEnter(engine::Collider& other) override;

    void AI_Hor(float dt);
    void AttakPlayer(float dt);

    bool attacking() const { return attak; }
    float weaveOffset() const { return horizontalOffset; }

private:
    void explode(engine::Object* alsoRemove);

    float horizontalOffset = 0;
    float time = 0;
    engine::Ref<engine::Object> target;
    bool attak = false;
    bool toldNoShip_ = false;
};

}  // namespace game
