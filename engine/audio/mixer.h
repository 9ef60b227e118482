#pragma once
// The mixer: the float parameters "Master", "Sound" and "Music", in decibels (0 dB plays a sound at its own
// volume, -80 dB is silence). Every sound goes out through "Master" and one of the two groups.

#include <optional>
#include <string_view>

namespace engine::audio {

enum class Output { Sound, Music };

class Mixer {
public:
    // False, with a warning, for a name the mixer does not have or a value that is not a number.
    bool set(std::string_view parameter, float decibels);
    // Nothing for a name the mixer does not have.
    std::optional<float> get(std::string_view parameter) const;

    // The linear gain of a group through the master, 0..1 (a boost above 0 dB plays at full volume).
    float gain(Output group) const;

    static float decibelsToGain(float decibels);

private:
    float* find(std::string_view parameter);
    float master_ = 0, sound_ = 0, music_ = 0;
};

}  // namespace engine::audio
