#pragma once
// A shooter that fires when it sees the ship: after a random wait it arms, then casts a short ray straight
// down from its gun each frame; the moment the ray meets the ship first, it raises its "Shot" animation,
// fires one bullet 1.2 s later and waits 2 to 4 s before arming again. Anything else in the way keeps it
// armed and holding fire.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "engine/render/animator.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ShotsWhitRay : public engine::Component {
public:
    static constexpr float kRayLength = 6;
    static constexpr float kAimTime = 1.2f;     // from seeing the ship to the shot
    static constexpr float kRecoilTime = 0.4f;  // from the shot to lowering "Shot"

    engine::TemplateRef EnemyBullet;
    engine::Ref<engine::Object> PointSpawnBullet;
    float range = 6;  // the length of the guide line drawn in the scene editor; nothing in play
    bool canShot = false;
    float timeForShot = 0;

    static void describe(engine::Describe<ShotsWhitRay>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    engine::Routine Shot();

private:
    engine::Ref<engine::render::Animator> anim;
};

}  // namespace game
