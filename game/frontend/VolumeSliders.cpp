/*
 * Turns slider positions into mixer levels and percentage labels. listenToSliders ties each
 * slider's change to its setter, and startAt then moves the sliders, so the start values reach the
 * mixer through those same setters. The listeners therefore have to be in place before startAt
 * runs.
 */
#include "game/frontend/VolumeSliders.h"

#include <cfenv>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace game {

std::string VolumeSliders::percentLabel(float v) {
    // In single precision, as the slider holds it: 0.015 times 100 is exactly 1.5 there, and goes to 2.
    float scaled = v * 100.0f;
    // nearbyint follows the current rounding mode, so the mode is set first: 0.125 gives 12.5 and
    // shows "12%".
    std::fesetround(FE_TONEAREST);
    return std::to_string(static_cast<long>(std::nearbyint(scaled))) + "%";
}

float VolumeSliders::decibels(float v) {
    // The small offset keeps the logarithm finite at 0; at full volume it adds only about 0.0009
    // dB.
    return 20.0f * std::log10(v + 0.0001f);
}

void VolumeSliders::listenToSliders() {
    if (Master) Master->changed.listen(*this, [this](float v) { SetGlobalVolume(v); });
    if (Sound) Sound->changed.listen(*this, [this](float v) { SetSoundsVolume(v); });
    if (Music) Music->changed.listen(*this, [this](float v) { SetMusicVolume(v); });
}

void VolumeSliders::startAt(float master, float sound, float music) {
    if (GlobaleSliderValue && Master) GlobaleSliderValue->text = percentLabel(Master->value());
    if (SoundsSliderValue && Sound) SoundsSliderValue->text = percentLabel(Sound->value());
    if (MusicSliderValue && Music) MusicSliderValue->text = percentLabel(Music->value());
    if (Master) Master->setValue(master);
    if (Sound) Sound->setValue(sound);
    if (Music) Music->setValue(music);
}

// A missing label or slider skips the text only; the mixer is still set.
void VolumeSliders::SetGlobalVolume(float v) {
    if (GlobaleSliderValue && Master) GlobaleSliderValue->text = percentLabel(Master->value());
    engine::audio::mixer(world()).set("Master", decibels(v));
}

void VolumeSliders::SetSoundsVolume(float v) {
    if (SoundsSliderValue && Sound) SoundsSliderValue->text = percentLabel(Sound->value());
    engine::audio::mixer(world()).set("Sound", decibels(v));
}

void VolumeSliders::SetMusicVolume(float v) {
    if (MusicSliderValue && Music) MusicSliderValue->text = percentLabel(Music->value());
    engine::audio::mixer(world()).set("Music", decibels(v));
}

}  // namespace game
