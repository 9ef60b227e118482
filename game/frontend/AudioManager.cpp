/*
 * Gives two volume controllers their slider bindings and starting values. On creation a controller
 * publishes itself and begins listening to its sliders; in start it passes its first volumes to
 * the shared base, from the player's record in one case and from constants in the other.
 */
#include "game/frontend/AudioManager.h"

#include "engine/core/describe.h"
#include "game/core/GameManagerGlobal.h"

namespace game {

// Shared by both describe methods: the fields belong to the base class, but each controller
// registers them under its own type.
template <class T>
void VolumeSliders::describeSliders(engine::Describe<T>& d) {
    d.field("Master", &VolumeSliders::Master)
        .field("Sound", &VolumeSliders::Sound)
        .field("Music", &VolumeSliders::Music)
        .field("GlobaleSliderValue", &VolumeSliders::GlobaleSliderValue)
        .field("SoundsSliderValue", &VolumeSliders::SoundsSliderValue)
        .field("MusicSliderValue", &VolumeSliders::MusicSliderValue);
}

void AudioManager::describe(engine::Describe<AudioManager>& d) {
    describeSliders(d);
}

void AudioManager::onCreate() {
    instance = this;
    listenToSliders();
}

void AudioManager::start() {
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    startAt(1, g ? g->volumeSounds : 1.0f, g ? g->volumeMusics : 1.0f);
}

float AudioManager::soundVolume() {
    AudioManager* a = instance.get();
    return a && a->Sound ? a->Sound->value() : 1.0f;
}

void AudioManagerOpen::describe(engine::Describe<AudioManagerOpen>& d) {
    describeSliders(d);
}

void AudioManagerOpen::onCreate() {
    instance = this;
    listenToSliders();
}

void AudioManagerOpen::start() {
    // The opening scene never reads the record's volumes: its options store what the sliders show.
    startAt(1, kStartSound, kStartMusic);
}

}  // namespace game
