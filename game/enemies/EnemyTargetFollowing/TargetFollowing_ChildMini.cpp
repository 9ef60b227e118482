/*
 * Drives the small escort through routines started by name: steering from each frame step, and
 * shots from a loop that restarts itself. Physics-step steering is turned off for this kind, so
 * FollowingTarget is what keeps it with the flock.
 */
#include "game/enemies/EnemyTargetFollowing/TargetFollowing_ChildMini.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/enemies/EnemyTargetFollowing/EscortDescribe.h"
#include "game/enemies/EnemyTargetFollowing/EscortShots.h"
#include "game/enemies/EnemyTargetFollowing/TargetFollowing.h"

namespace game {

void TargetFollowing_ChildMini::describe(engine::Describe<TargetFollowing_ChildMini>& d) {
    using T = TargetFollowing_ChildMini;
    describeFlock(d, "shieldEnemy_29");
    d.field("spawnPointChild", &T::spawnPointChild);
    d.routine("ShotChild", &T::ShotChild).routine("FollowingTarget", &T::FollowingTarget);
    d.check([](const T& t) -> std::string {
        return t.spawnPointChild ? "" : "spawnPointChild must name the escort's muzzle";
    });
}

float TargetFollowing_ChildMini::returnWait() const {
    // Drawn anew at each call, so escorts that return together do not all dive again together.
    return engine::random().range(2.4f, 4.8f);
}

engine::Routine TargetFollowing_ChildMini::FollowingTarget() {
    steer();
    co_await engine::seconds(0.001f);
}

engine::Routine TargetFollowing_ChildMini::ShotChild() {
    // This kind looks for the ship afresh at every shot.
    if (world().findWithTag("Player") && engine::random().value() < TargetFollowing::kShotChance) {
        co_await engine::seconds(0.2f);
        fireSingleShot(spawnPointChild.get());
    }
    // This rest follows a miss as well as a shot, so a pass takes 1.5 s without firing and 1.7 s
    // with it.
    co_await engine::seconds(1.5f);
    startRoutine("ShotChild");
}

}  // namespace game
