#pragma once
// The drifter 37: falling plainly, every couple of seconds it may fire two passes of single shots along its
// muzzle points, the glow flashing around each; drifting, its laser beam once, for three seconds.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/squadrons/EnemyVerticalMove/NumberedDrifter.h"

namespace game {

class Enemy_37_Vertical final : public NumberedDrifter {
public:
    engine::Ref<engine::Object> laser;             // the laser beam child
    engine::Ref<engine::Object> effectLaserSpawn;  // the muzzle glow child

    Enemy_37_Vertical() : NumberedDrifter({.driftAttack = "LaserActive"}) {}
    static void describe(engine::Describe<Enemy_37_Vertical>& d);

    engine::Routine Shot();
    engine::Routine LaserActive();

private:
    void createKind() override;
};

}  // namespace game
