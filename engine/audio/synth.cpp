#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::audio {
namespace {

// The level at time t into a sound of length d: ramps up over the attack, falls to the sustain level over the
// decay, and ramps down over the last release seconds, so that no note starts or ends with a click.
float envelopeAt(const Envelope& e, double t, double d) {
    double level = 1;
    if (e.attack > 0) level *= std::min(1.0, t / e.attack);
    if (t > e.attack) {
        double into = e.decay > 0 ? std::min(1.0, (t - e.attack) / e.decay) : 1.0;
        level *= 1.0 - (1.0 - e.sustain) * into;
    }
    if (e.release > 0) level *= std::clamp((d - t) / e.release, 0.0, 1.0);
    return static_cast<float>(level);
}

class Oscillator {
public:
    explicit Oscillator(Wave wave) : wave_(wave) {}

    // One sample at frequency hz; noise holds each value for one cycle of hz (plain noise at 0 Hz).
    float next(double hz, int rate) {
        double before = phase_;
        phase_ += hz / rate;
        phase_ -= std::floor(phase_);
        switch (wave_) {
            case Wave::Sine:
                return static_cast<float>(std::sin(2 * std::numbers::pi * before));
            case Wave::Square:
                return before < 0.5 ? 1.0f : -1.0f;
            case Wave::Triangle:
                return static_cast<float>(1.0 - 4.0 * std::abs(before - 0.5));
            case Wave::Saw:
                return static_cast<float>(2.0 * before - 1.0);
            case Wave::Noise:
                if (hz <= 0 || phase_ < before || fresh_) held_ = random();
                fresh_ = false;
                return held_;
        }
        return 0;
    }

private:
    float random() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

    Wave wave_;
    double phase_ = 0;
    float held_ = 0;
    bool fresh_ = true;
    std::uint32_t state_ = 0x9e3779b9u;
};

// Adds one part into out, scaled by gain.
void addPart(const Part& part, float tempo, float gain, int rate, std::vector<float>& out) {
    Oscillator osc(part.wave);
    auto sampleAt = [rate](double seconds) { return static_cast<std::size_t>(std::llround(seconds * rate)); };
    double start = 0;
    auto segment = [&](double length, double fromHz, double toHz, bool silent) {
        std::size_t first = sampleAt(start), last = std::min(sampleAt(start + length), out.size());
        for (std::size_t i = first; i < last; ++i) {
            double t = static_cast<double>(i - first) / rate;
            double hz = fromHz + (toHz - fromHz) * (t / length);
            float s = osc.next(hz, rate);
            if (!silent) out[i] += gain * part.volume * envelopeAt(part.envelope, t, length) * s;
        }
        start += length;
    };
    for (int r = 0; r < part.repeat; ++r) {
        if (part.notes.empty()) {
            segment(part.seconds, part.sweep.from, part.sweep.to, false);
            continue;
        }
        for (const Note& n : part.notes)
            segment(n.beats * 60.0 / tempo, n.frequency, n.frequency, n.rest);
    }
}

}  // namespace

std::vector<float> synthesize(const ClipRecipe& recipe, int sampleRate) {
    std::vector<float> out(static_cast<std::size_t>(std::llround(recipeLength(recipe) * sampleRate)), 0.0f);
    if (recipe.parts.empty()) {
        addPart(recipe, recipe.tempo, 1.0f, sampleRate, out);
    } else {
        for (const Part& p : recipe.parts)
            addPart(p, recipe.tempo, recipe.volume, sampleRate, out);
    }
    for (float& s : out)
        s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace engine::audio
