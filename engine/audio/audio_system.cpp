/*
 * Keeps the sound device in step with the voices being played. Once a frame, render advances the
 * voices that have no source, lets tracked sources update themselves and drops what has ended.
 * follow turns a voice's state into start, pause, resume and level calls on a device channel, and
 * release halts it. Without a device both leave the hardware calls out, while voices still advance
 * on the world's unscaled time.
 */
#include "engine/audio/audio_system.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/device.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::audio {

AudioSystem::AudioSystem(World& world) : world_(world) {}

AudioSystem::~AudioSystem() {
    // Runs before the members are destroyed, so device_ is still there to halt the channels.
    for (Loose& l : loose_)
        release(l.voice);
}

bool AudioSystem::openDevice() {
    if (device_) return true;
    std::string error;
    device_ = Device::open(error);
    if (!device_) {
        log::warning("audio: no sound device (" + error + "); the game plays silent");
        return false;
    }
    device_->prepare(clipLibrary(world_));
    return true;
}

void AudioSystem::playOnce(const Clip& clip, float volume, Output output) {
    if (!clip) return;
    loose_.push_back({Voice(clip, world_.time().unscaledTime(), volume), output});
}

void AudioSystem::render() {
    double now = world_.time().unscaledTime();
    // An ended voice has its channel halted before its entry, which holds the channel number, is
    // erased.
    std::erase_if(loose_, [&](Loose& l) {
        if (!l.voice.advance(now, false)) {
            release(l.voice);
            return true;
        }
        follow(l.voice, false, std::clamp(l.voice.volume, 0.0f, 1.0f), l.output);
        return false;
    });
    std::erase_if(sources_, [&](const Ref<SoundSource>& ref) {
        SoundSource* s = ref.get();
        return !s || !s->update(*this);
    });
}

void AudioSystem::track(SoundSource& source) {
    sources_.emplace_back(source);
}

void AudioSystem::follow(Voice& v, bool loop, float volume, Output output) {
    if (!device_ || v.channel == Voice::kNeverSounds) return;
    if (v.paused()) {
        if (v.channel >= 0 && !v.channelPaused) device_->pause(v.channel);
        // A voice paused before it got a channel is not marked, and goes through the normal start
        // once it is no longer paused.
        v.channelPaused = v.channel >= 0;
        return;
    }
    int level = static_cast<int>(std::lround(volume * mixer_.gain(output) * Device::kFullLevel));
    // release sets kNoChannel, which leads into the start below.
    if (v.channel >= 0 && v.restartChannel) release(v);
    v.restartChannel = false;
    if (v.channel < 0) {
        v.channel = device_->start(v.clip, loop, level);
        // A failed start is remembered, so the check at the top skips this voice in later frames
        // instead of trying again each time.
        if (v.channel < 0) v.channel = Voice::kNeverSounds;
        v.channelLoops = loop;
        v.channelPaused = false;
        v.channelLevel = level;
        return;
    }
    if (v.channelPaused) device_->resume(v.channel);
    v.channelPaused = false;
    // The device is told of a level only when the rounded value changes.
    if (level != v.channelLevel) device_->setLevel(v.channel, level);
    v.channelLevel = level;
}

void AudioSystem::release(Voice& v) {
    if (device_ && v.channel >= 0) device_->halt(v.channel);
    v.channel = Voice::kNoChannel;
}

AudioSystem& audioSystem(World& world) {
    if (AudioSystem* s = world.system<AudioSystem>()) return *s;
    throw std::logic_error("the engine was installed without its audio system");
}

Mixer& mixer(World& world) {
    return audioSystem(world).mixer();
}

}  // namespace engine::audio
