/*
 * Starts a timed routine at each switch-on, so an effect taken from its pool again gets its full
 * hitTime.
 */
#include "game/core/HitPlayer.h"

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace game {

void HitPlayer::describe(engine::Describe<HitPlayer>& d) {
    d.field("hitTime", &HitPlayer::hitTime).routine("DisableHit", &HitPlayer::DisableHit);
}

void HitPlayer::onEnable() {
    startRoutine("DisableHit");
}

engine::Routine HitPlayer::DisableHit() {
    co_await engine::seconds(hitTime);
    object().setActive(false);
}

}  // namespace game
