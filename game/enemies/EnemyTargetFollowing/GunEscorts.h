#pragma once
// The escort kinds 43 and 48: now and then one of their guns is switched on for a second or two and fires by
// itself; never more than one at a time. Kind 43 is woken by no carrier, so it never dives.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/enemies/EnemyTargetFollowing/EscortFollower.h"

namespace game {

class GunEscort : public EscortFollower {
public:
    std::vector<engine::Ref<engine::Object>> guns;  // at least one; all off from creation on

    engine::Routine ShotChild();

protected:
    template <class T>
    static void describeGuns(engine::Describe<T>& d);

    void createKind() override;
    void startShots() override { startRoutine("ShotChild"); }
};

class TargetFollowing_Enemy43 final : public EscortKind<TargetFollowing_Enemy43, GunEscort> {
public:
    static void describe(engine::Describe<TargetFollowing_Enemy43>& d);
};

class TargetFollowing_Enemy48 final : public EscortKind<TargetFollowing_Enemy48, GunEscort> {
public:
    static void describe(engine::Describe<TargetFollowing_Enemy48>& d);
};

}  // namespace game
