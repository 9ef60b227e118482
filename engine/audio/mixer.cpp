/*
 * Keeps three decibel levels and turns them into the linear gain of an output group; set() and
 * get() both look a name up through find(), so they accept the same ones.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine::audio {

float* Mixer::find(std::string_view parameter) {
    if (parameter == "Master") return &master_;
    if (parameter == "Sound") return &sound_;
    if (parameter == "Music") return &music_;
    return nullptr;
}

bool Mixer::set(std::string_view parameter, float decibels) {
    float* p = find(parameter);
    if (!p) {
        log::warning("audio: the mixer has no parameter \"" + std::string(parameter) + "\"");
        return false;
    }
    if (!std::isfinite(decibels)) {
        log::warning("audio: mixer parameter \"" + std::string(parameter) +
                     "\" refused a value that is not a number");
        return false;
    }
    *p = decibels;
    return true;
}

std::optional<float> Mixer::get(std::string_view parameter) const {
    if (float* p = const_cast<Mixer*>(this)->find(parameter)) return *p;
    return std::nullopt;
}

float Mixer::decibelsToGain(float decibels) {
    if (decibels <= -80.0f) return 0.0f;
    // -20 dB gives 0.1 and 0 dB gives 1.
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

float Mixer::gain(Output group) const {
    float g = group == Output::Music ? music_ : sound_;
    // Without this, a master at -80 and a group at +20 would sum to -60 dB and still be heard.
    if (master_ <= -80.0f || g <= -80.0f) return 0.0f;  // either at the floor silences the group
    // Adding decibels multiplies gains: -10 and -10 make -20.
    return decibelsToGain(master_ + g);
}

}  // namespace engine::audio
