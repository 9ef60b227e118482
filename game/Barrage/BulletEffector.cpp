/*
 * Plays one clip when the component starts and another whenever a collider enters its trigger,
 * both through a helper that stays silent when the clip is empty or the world has no audio system.
 */
#include "game/Barrage/BulletEffector.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_codec.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace game {

void BulletEffector::describe(engine::Describe<BulletEffector>& d) {
    d.field("shootSound", &BulletEffector::shootSound).field("hitSound", &BulletEffector::hitSound);
}

void BulletEffector::play(const engine::audio::Clip& clip) {
    if (!clip) return;
    if (auto* audio = world().system<engine::audio::AudioSystem>()) audio->playOnce(clip);
}

void BulletEffector::start() {
    play(shootSound);
}

void BulletEffector::onTriggerEnter(engine::Collider&) {
    play(hitSound);
}

}  // namespace game
