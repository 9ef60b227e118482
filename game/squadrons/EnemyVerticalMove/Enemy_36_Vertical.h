#pragma once
// The drifter 36: falling plainly, every couple of seconds it may fire two spread volleys with a muzzle flash
// at each point; drifting, one longer burst of volleys.

#include "game/squadrons/EnemyVerticalMove/NumberedDrifter.h"

namespace engine::render {
class Animator;
}

namespace game {

class Enemy_36_Vertical final : public NumberedDrifter {
public:
    Enemy_36_Vertical() : NumberedDrifter({}) {}
    static void describe(engine::Describe<Enemy_36_Vertical>& d);

    engine::Routine Shot();
    engine::Routine ShotsMulti();

private:
    void startKind() override;
    void volley();

    engine::Ref<engine::render::Animator> anim;
};

}  // namespace game
