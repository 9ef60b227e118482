/*
 * Describes and checks the fields of a clip recipe, reads its notes and works out how long it
 * sounds. Each part is checked by its own describe() and the whole recipe by ClipRecipe's, so the
 * length functions can count on a tempo above 0 and at least one repeat. A note's pitch is settled
 * once, while it is read, and its length stays in beats until partLength() applies the tempo.
 */
#include "engine/audio/recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine::audio {

void Envelope::describe(Describe<Envelope>& d) {
    d.field("attack", &Envelope::attack)
        .field("decay", &Envelope::decay)
        .field("sustain", &Envelope::sustain)
        .field("release", &Envelope::release)
        .check([](const Envelope& e) -> std::string {
            // Written as a negated test so that NaN, which fails every comparison, is refused too.
            if (!(e.attack >= 0 && e.decay >= 0 && e.release >= 0))
                return "envelope times cannot be negative";
            if (!(e.sustain >= 0 && e.sustain <= 1)) return "sustain is a level from 0 to 1";
            return "";
        });
}

void Sweep::describe(Describe<Sweep>& d) {
    d.field("from", &Sweep::from).field("to", &Sweep::to);
}

// A template so that Part and ClipRecipe share one list of fields while each adds its own check.
template <class T>
void Part::describeFields(Describe<T>& d) {
    d.field("wave", &Part::wave,
            {{"sine", Wave::Sine},
             {"square", Wave::Square},
             {"triangle", Wave::Triangle},
             {"saw", Wave::Saw},
             {"noise", Wave::Noise}})
        .field("notes", &Part::notes)
        .field("seconds", &Part::seconds)
        .field("sweep", &Part::sweep)
        .field("repeat", &Part::repeat)
        .field("envelope", &Part::envelope)
        .field("volume", &Part::volume);
}

void Part::describe(Describe<Part>& d) {
    describeFields(d);
    d.check([](const Part& p) { return p.problem(); });
}

std::string Part::problem() const {
    if (!std::isfinite(seconds) || seconds < 0) return "\"seconds\" must be a positive number";
    // Seconds of 0 stands for a part that is not timed, so exactly one of the two has to be given.
    if (notes.empty() && seconds == 0) return "a part needs \"notes\" or \"seconds\"";
    if (!notes.empty() && seconds > 0) return "a part has either \"notes\" or \"seconds\", not both";
    if (repeat < 1) return "\"repeat\" must be at least 1";
    if (!(volume >= 0 && volume <= 1)) return "\"volume\" is a level from 0 to 1";
    // Noise may leave the sweep at 0 Hz, but a tone without a frequency would have no pitch.
    if (seconds > 0 && wave != Wave::Noise && !(sweep.from > 0 && sweep.to > 0))
        return "a timed tone needs a \"sweep\" with \"from\" and \"to\" above 0 Hz";
    if (!(sweep.from >= 0 && sweep.to >= 0)) return "sweep frequencies cannot be negative";
    return "";
}

void ClipRecipe::describe(Describe<ClipRecipe>& d) {
    describeFields(d);
    d.field("tempo", &ClipRecipe::tempo).field("parts", &ClipRecipe::parts);
    d.check([](const ClipRecipe& r) -> std::string {
        if (!(r.tempo > 0 && std::isfinite(r.tempo))) return "\"tempo\" must be above 0 beats a minute";
        // Without parts the recipe is itself the one part and follows the same rules. With parts,
        // problem() would not fit, as it demands notes or seconds; only the tempo and volume of
        // the recipe then count.
        if (r.parts.empty()) return r.problem();
        if (!r.notes.empty() || r.seconds > 0)
            return "a clip has either \"parts\" or notes of its own, not both";
        if (!(r.volume >= 0 && r.volume <= 1)) return "\"volume\" is a level from 0 to 1";
        return "";  // each part checked itself as it was read
    });
}

float noteFrequency(std::string_view name) {
    // Indexed by letter from A, but counted from C, because octave numbers change at C.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    if (i >= name.size()) return 0;
    int octave = 0;
    for (; i < name.size(); ++i) {
        // A third significant digit is refused, which keeps the octave within 99 and the
        // arithmetic below in range.
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || octave > 9) return 0;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    // A4 gives 12 * 5 + 9 = 69, the 440 Hz reference, and C4 gives 60, about 261.6 Hz. Cb4 gives
    // 59, the same pitch as B3.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

double partLength(const Part& part, float tempo) {
    double once = part.seconds;
    if (!part.notes.empty()) {
        once = 0;
        // At tempo 120 a beat takes 0.5 s, so two one-beat notes last 1 s, and 8 s with a repeat
        // of 8. Rests count like notes.
        for (const Note& n : part.notes)
            once += n.beats * 60.0 / tempo;
    }
    return once * part.repeat;
}

double recipeLength(const ClipRecipe& recipe) {
    if (recipe.parts.empty()) return partLength(recipe, recipe.tempo);
    // Parts start together, so the longest one sets the length.
    double longest = 0;
    for (const Part& p : recipe.parts)
        longest = std::max(longest, partLength(p, recipe.tempo));
    return longest;
}

}  // namespace engine::audio

namespace engine {

void Codec<audio::Note>::read(const Json& j, audio::Note& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[1].is_number())
        ctx.fail("expected a note [\"C4\", beats], [hz, beats] or [\"-\", beats], found " + j.dump());
    // Clears what out held before, so that a rest keeps frequency 0 and a pitch is not marked as a
    // rest.
    out = {};
    out.beats = j[1].get<float>();
    if (!(out.beats > 0 && std::isfinite(out.beats)))
        ctx.fail("a note lasts more than 0 beats, found " + j.dump());
    if (j[0].is_number()) {
        out.frequency = j[0].get<float>();
        if (!(out.frequency > 0 && std::isfinite(out.frequency)))
            ctx.fail("a pitch is above 0 Hz, found " + j.dump());
    } else if (j[0].is_string() && j[0].get<std::string>() == "-") {
        out.rest = true;
    } else if (j[0].is_string()) {
        out.frequency = audio::noteFrequency(j[0].get<std::string>());
        if (out.frequency <= 0)
            ctx.fail("no note " + j[0].dump() + " (a letter A-G, # or b, an octave: \"C#4\")");
    } else {
        ctx.fail("expected a note name, a pitch in Hz or \"-\", found " + j[0].dump());
    }
}

}  // namespace engine
