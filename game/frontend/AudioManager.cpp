#include "game/frontend/AudioManager.h"

#include <cfenv>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/core/GameManagerGlobal.h"

namespace game {

void AudioManager::describe(engine::Describe<AudioManager>& d) {
    d.field("Master", &AudioManager::Master)
        .field("Sound", &AudioManager::Sound)
        .field("Music", &AudioManager::Music)
        .field("GlobaleSliderValue", &AudioManager::GlobaleSliderValue)
        .field("SoundsSliderValue", &AudioManager::SoundsSliderValue)
        .field("MusicSliderValue", &AudioManager::MusicSliderValue);
}

std::string AudioManager::percentLabel(float v) {
    // In single precision, as the slider holds it: 0.015 times 100 is exactly 1.5 there, and goes to 2.
    float scaled = v * 100.0f;
    std::fesetround(FE_TONEAREST);
    return std::to_string(static_cast<long>(std::nearbyint(scaled))) + "%";
}

float AudioManager::decibels(float v) {
    return 20.0f * std::log10(v + 0.0001f);
}

float AudioManager::soundVolume() {
    AudioManager* a = instance.get();
    return a && a->Sound ? a->Sound->value() : 1.0f;
}

void AudioManager::onCreate() {
    instance = this;
    if (Master) Master->changed.listen(*this, [this](float v) { SetGlobalVolume(v); });
    if (Sound) Sound->changed.listen(*this, [this](float v) { SetSoundsVolume(v); });
    if (Music) Music->changed.listen(*this, [this](float v) { SetMusicVolume(v); });
}

void AudioManager::start() {
    if (GlobaleSliderValue && Master) GlobaleSliderValue->text = percentLabel(Master->value());
    if (SoundsSliderValue && Sound) SoundsSliderValue->text = percentLabel(Sound->value());
    if (MusicSliderValue && Music) MusicSliderValue->text = percentLabel(Music->value());
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    if (Master) Master->setValue(1);
    if (Sound) Sound->setValue(g ? g->volumeSounds : 1.0f);
    if (Music) Music->setValue(g ? g->volumeMusics : 1.0f);
}

void AudioManager::SetGlobalVolume(float v) {
    if (GlobaleSliderValue && Master) GlobaleSliderValue->text = percentLabel(Master->value());
    engine::audio::mixer(world()).set("Master", decibels(v));
}

void AudioManager::SetSoundsVolume(float v) {
    if (SoundsSliderValue && Sound) SoundsSliderValue->text = percentLabel(Sound->value());
    engine::audio::mixer(world()).set("Sound", decibels(v));
}

void AudioManager::SetMusicVolume(float v) {
    if (MusicSliderValue && Music) MusicSliderValue->text = percentLabel(Music->value());
    engine::audio::mixer(world()).set("Music", decibels(v));
}

}  // namespace game
