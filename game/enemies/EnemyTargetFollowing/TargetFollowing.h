#pragma once
// The first escort kind: a single shot now and then from its muzzle, or, with `isSpecial`, no single shots
// but a volley of five rings after every return of its dive chain.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/enemies/EnemyTargetFollowing/EscortFollower.h"

namespace game {

class TargetFollowing final : public EscortKind<TargetFollowing> {
public:
    static constexpr float kShotChance = 0.1f;
    static constexpr float kRingChance = 0.6f;
    static constexpr float kRingSpeed = 6;

    engine::Ref<engine::Object> spawnPointChild;  // the muzzle
    engine::Vec2 startPoint;                      // centre of the rings: where the escort stood this frame
    bool isSpecial = false;

    static void describe(engine::Describe<TargetFollowing>& d);

    engine::Routine ShotChild();
    // n bullets a ring, five rings.
    engine::Routine BulletSpawn_27(int n);

protected:
    void startShots() override;
    void afterWake() override;
    bool volleyAfterReturn() const override { return isSpecial; }
};

}  // namespace game
