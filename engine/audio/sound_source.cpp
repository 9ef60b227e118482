/*
 * Runs the voices of one sound source: main_ for play() and shots_ for the clips laid over it.
 * Starting a voice registers the source with the audio system through track(), and update() then
 * ages the voices and passes the remaining ones to the system with their levels. All voices are
 * timed by now(), and refresh() drops the ended ones on demand, so answers do not wait for the
 * next update().
 */
#include "engine/audio/sound_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_codec.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace engine::audio {

SoundSource::SoundSource(const SoundSource& other)
    : Component(other), clip(other.clip), volume(other.volume), loop(other.loop), output(other.output) {}

SoundSource::~SoundSource() {
    // The world goes without callbacks; the device must not keep playing voices nobody owns.
    if (main_) release(*main_);
    for (Voice& v : shots_)
        release(v);
}

void SoundSource::describe(Describe<SoundSource>& d) {
    d.field("clip", &SoundSource::clip)
        .field("volume", &SoundSource::volume)
        .field("loop", &SoundSource::loop)
        .field("output", &SoundSource::output, {{"Sound", Output::Sound}, {"Music", Output::Music}});
}

AudioSystem* SoundSource::system() {
    if (!system_) system_ = world().system<AudioSystem>();
    return system_;
}

double SoundSource::now() const {
    return world().time().unscaledTime();
}

void SoundSource::track() {
    if (tracked_) return;
    if (AudioSystem* s = system()) {
        s->track(*this);
        tracked_ = true;
    }
}

void SoundSource::release(Voice& v) {
    // Uses the stored pointer and looks nothing up, as the destructor comes here too; while it is
    // null, no system has been given this source to track.
    if (system_) system_->release(v);
}

void SoundSource::refresh() const {
    auto* self = const_cast<SoundSource*>(this);
    double t = now();
    if (main_ && !main_->advance(t, loop)) {
        self->release(*main_);
        main_.reset();
    }
    std::erase_if(shots_, [&](Voice& v) {
        // Shots never loop, whatever the source's loop flag says.
        if (v.advance(t, false)) return false;
        self->release(v);
        return true;
    });
}

void SoundSource::play() {
    if (!isActiveAndEnabled()) return;
    // Comes before the clip test, so play() without a clip still ends the previous voice.
    if (main_) release(*main_);
    main_.reset();
    if (!clip) return;
    main_.emplace(clip, now(), 1.0f);
    track();
}

void SoundSource::playOnce(const Clip& c, float volumeScale) {
    if (!isActiveAndEnabled() || !c) return;
    refresh();
    shots_.emplace_back(c, now(), volumeScale);
    track();
}

void SoundSource::stop() {
    if (main_) release(*main_);
    main_.reset();
    for (Voice& v : shots_)
        release(v);
    shots_.clear();
}

void SoundSource::pause() {
    // Voices that have already run out are dropped first and not held as paused.
    refresh();
    double t = now();
    if (main_) main_->pause(t);
    for (Voice& v : shots_)
        v.pause(t);
}

void SoundSource::resume() {
    double t = now();
    if (main_) main_->resume(t);
    for (Voice& v : shots_)
        v.resume(t);
}

bool SoundSource::isPlaying() const {
    refresh();
    return main_ && main_->sounding(now(), loop);
}

void SoundSource::onDisable() {
    stop();
}

bool SoundSource::update(AudioSystem& s) {
    refresh();
    float level = std::clamp(volume, 0.0f, 1.0f);
    if (main_) s.follow(*main_, loop, level, output);
    // A source volume of 0.8 and a scale of 0.5 give 0.4; a scale above 1 counts as 1.
    for (Voice& v : shots_)
        s.follow(v, false, level * std::clamp(v.volume, 0.0f, 1.0f), output);
    // Must agree with the returned value: after false the system lets go, and the next track() has
    // to register again.
    tracked_ = main_ || !shots_.empty();
    return tracked_;
}

}  // namespace engine::audio
