#pragma once
// The small escort of a world boss: steered once a rendered frame by a short routine instead of every
// physics step, a longer rest after each return, and the single shot of the first kind.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/enemies/EnemyTargetFollowing/EscortFollower.h"

namespace game {

class TargetFollowing_ChildMini final : public EscortKind<TargetFollowing_ChildMini> {
public:
    engine::Ref<engine::Object> spawnPointChild;  // the muzzle

    static void describe(engine::Describe<TargetFollowing_ChildMini>& d);

    engine::Routine ShotChild();
    // One steering step, then a moment's wait; started every frame.
    engine::Routine FollowingTarget();

protected:
    void startShots() override { startRoutine("ShotChild"); }
    bool steersEveryPhysicsStep() const override { return false; }
    void everyFrame() override { startRoutine("FollowingTarget"); }
    float returnWait() const override;
};

}  // namespace game
