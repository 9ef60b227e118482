#pragma once
// How a clip sounds, as written in data/clips.json: one or more parts, each a waveform playing a line of
// notes or one timed frequency sweep, shaped by an envelope. The game ships no sound files; every clip is
// made from its recipe at start.
//
//     "click": {"wave": "square", "notes": [["A5", 0.05]], "volume": 0.4}
//     "laser": {"wave": "saw", "sweep": {"from": 1400, "to": 250}, "seconds": 0.2}
//     "theme": {"tempo": 120, "parts": [{"wave": "triangle", "notes": [["C4", 1], ["-", 1]], "repeat": 8},
//     ...]}

#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace engine::audio {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds, sustain as a level; applied to every note (or the whole timed part).
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.02f;
    static void describe(Describe<Envelope>& d);
};

struct Sweep {
    float from = 0;  // Hz
    float to = 0;
    static void describe(Describe<Sweep>& d);
};

// ["C4", 1], ["F#3", 0.5], [440, 2] or ["-", 1] (a rest): a pitch and a length in beats.
struct Note {
    float frequency = 0;  // Hz; 0 with rest set
    bool rest = false;
    float beats = 1;
};

struct Part {
    Wave wave = Wave::Sine;
    std::vector<Note> notes;
    float seconds = 0;  // a timed part: the sweep (or plain noise) lasts this long
    Sweep sweep;
    int repeat = 1;
    Envelope envelope;
    float volume = 1;

    static void describe(Describe<Part>& d);
    template <class T>
    static void describeFields(Describe<T>& d);
    // Empty when the part is sound, else what is wrong.
    std::string problem() const;
};

// A clip's recipe is one part, or a mix of parts; either way the tempo sets the beat and the volume the
// level.
struct ClipRecipe : Part {
    float tempo = 60;  // beats a minute: a beat is a second by default
    std::vector<Part> parts;
    static void describe(Describe<ClipRecipe>& d);
};

// A note name ("A4", "C#5", "Bb2") in Hz; 0 for something that is not one.
float noteFrequency(std::string_view name);

// Seconds of sound, from the recipe alone: the same with and without a sound device.
double partLength(const Part& part, float tempo);
double recipeLength(const ClipRecipe& recipe);

}  // namespace engine::audio

namespace engine {

template <>
struct Codec<audio::Note> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, audio::Note& out, LoadContext& ctx);
};

}  // namespace engine
