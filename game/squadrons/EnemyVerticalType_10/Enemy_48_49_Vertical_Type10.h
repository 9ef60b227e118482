#pragma once
// The diver 48_49: it steps with the physics, and now and then switches one of its gun children on for a
// while (the gun does its own firing); it goes by itself once it has fallen well below the view.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/squadrons/EnemyVerticalType_10/VerticalDiver.h"

namespace game {

class Enemy_48_49_Vertical_Type10 final : public VerticalDiver {
public:
    std::vector<engine::Ref<engine::Object>> gun;  // at least one; all off from the start

    Enemy_48_49_Vertical_Type10()
        : VerticalDiver({.chanceLow = 40,
                         .chanceHigh = 59,
                         .fliesInPhysicsSteps = true,
                         .leavesBelowView = true,
                         .next = "BulletSpawn"}) {}
    static void describe(engine::Describe<Enemy_48_49_Vertical_Type10>& d);
    void start() override;
    engine::Routine BulletSpawn();
};

}  // namespace game
