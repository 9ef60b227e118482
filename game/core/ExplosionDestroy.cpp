/*
 * Plays an explosion's clip and then ends the object in one of two ways. Creation fixes the volume
 * and finds the sound source; each switch-on then plays the clip. A normal explosion hands the
 * wait to the Disable routine, and a special one schedules its removal.
 */
#include "game/core/ExplosionDestroy.h"

#include <algorithm>

#include "engine/audio/clip_codec.h"
#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "game/core/ObjectPool.h"
#include "game/frontend/AudioManager.h"

namespace game {

// The name "Disable" must stay the same as the string onEnable passes to startRoutine.
void ExplosionDestroy::describe(engine::Describe<ExplosionDestroy>& d) {
    d.field("_clip", &ExplosionDestroy::_clip)
        .field("isSpecial", &ExplosionDestroy::isSpecial)
        .routine("Disable", &ExplosionDestroy::Disable)
        .method("Destroy", &ExplosionDestroy::Destroy);
}

void ExplosionDestroy::onCreate() {
    reductionVolume = kReduction;
    // Read once: a pooled explosion keeps the volume of the moment its pool filled.
    exploVolume = AudioManager::soundVolume() - reductionVolume;
    // May find nothing; playClip then stays silent, while the timed ending still runs.
    _audio = object().getComponent<engine::audio::SoundSource>();
    time = kLifetime;
}

void ExplosionDestroy::onEnable() {
    if (isSpecial) {
        playClip();
        Destroy();
    } else {
        startRoutine("Disable");
    }
}

// The object is only switched off, not destroyed, so the next switch-on starts this routine
// afresh.
engine::Routine ExplosionDestroy::Disable() {
    playClip();
    co_await engine::seconds(time);
    object().setActive(false);
}

void ExplosionDestroy::Destroy() {
    removeObjectAfter(*this, kLifetime);
}

// The stored volume can be below zero: a sound volume of 0.5 gives 0.3, but 0.1 gives -0.1, which
// is raised to 0 here.
void ExplosionDestroy::playClip() {
    if (engine::audio::SoundSource* s = _audio.get(); s && _clip)
        s->playOnce(_clip, std::max(exploVolume, 0.0f));
}

}  // namespace game
