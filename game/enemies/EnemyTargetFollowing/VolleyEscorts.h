#pragma once
// The escort kinds that now and then fire one volley from every muzzle point: kind 36 (red flash, signalled
// by the animator's "canShot"), kind 46 (no flash) and kind 37 (an orange flash and tinted bullets).

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/enemies/EnemyTargetFollowing/EscortFollower.h"
#include "game/enemies/EnemyTargetFollowing/EscortShots.h"

namespace engine::render {
class Animator;
}

namespace game {

class VolleyEscort : public EscortFollower {
public:
    std::vector<engine::Ref<engine::Object>> spawnPointChild;  // may be empty: volleys of nothing

    engine::Routine ShotChild();

protected:
    template <class T>
    static void describeVolley(engine::Describe<T>& d);

    virtual const VolleyShape& volley() const = 0;
    // Before and after a volley's waits.
    virtual void signalShot(bool) {}
    void startShots() override { startRoutine("ShotChild"); }
};

class TargetFollowing_Enemy36 final : public EscortKind<TargetFollowing_Enemy36, VolleyEscort> {
public:
    engine::Ref<engine::render::Animator> anim;
    static void describe(engine::Describe<TargetFollowing_Enemy36>& d);

protected:
    void createKind() override;
    const VolleyShape& volley() const override;
    void signalShot(bool on) override;
};

class TargetFollowing_Enemy46 final : public EscortKind<TargetFollowing_Enemy46, VolleyEscort> {
public:
    static void describe(engine::Describe<TargetFollowing_Enemy46>& d);

protected:
    const VolleyShape& volley() const override;
};

class TargetFollowing_Enemy_37 final : public EscortKind<TargetFollowing_Enemy_37, VolleyEscort> {
public:
    static void describe(engine::Describe<TargetFollowing_Enemy_37>& d);

protected:
    const VolleyShape& volley() const override;
};

}  // namespace game
