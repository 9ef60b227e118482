// Clips from their recipes: note names, lengths, refusals of bad data, and the samples themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/clip_info.h"
#include "engine/audio/synth.h"
#include "engine/core/load_context.h"
#include "tests/support/harness.h"

using namespace engine;
using namespace engine::audio;

namespace {

// The name passed here is the one the refusal test looks for at the front of an error message, so
// the two have to change together.
std::shared_ptr<const ClipLibrary> parse(test::Harness& h, const std::string& json) {
    return ClipLibrary::parse(h.world(), json, "clips.json");
}

// The clip must be one that its library holds, because info() is dereferenced without a check; a
// clip from find() on a missing name does not qualify.
const ClipRecipe& recipeOf(const Clip& c) {
    return c.info()->recipe;
}

TEST(NoteNames, NameTheirPitch) {
    struct Case {
        const char* name;
        float hz;
    };
    for (Case c : {Case{"A4", 440},
                   {"A5", 880},
                   {"C4", 261.626f},
                   {"A#4", 466.164f},
                   {"Bb4", 466.164f},
                   {"C-1", 8.176f},
                   {"G9", 12543.9f}}) {
        // The tolerance is a ten-thousandth of the expected pitch: 0.044 Hz at A4 and about 1.25
        // Hz at G9. Neighbouring semitones lie about 6% apart, so a note one step off fails at
        // either end of the range.
        EXPECT_NEAR(noteFrequency(c.name), c.hz, c.hz * 1e-4) << c.name;
    }
    // A bad name gives exactly 0 instead of throwing. The list covers a wrong or lower-case
    // letter, a missing octave, a missing letter, trailing text, and an octave too large for a
    // 32-bit int.
    for (const char* bad : {"", "H4", "C", "4", "a4", "C#", "C4x", "C99999999999"})
        EXPECT_EQ(noteFrequency(bad), 0) << bad;
}

TEST(ClipLibrary, LengthsComeFromTheRecipeAlone) {
    test::Harness h;
    auto lib = parse(h, R"({
        "beats": {"wave": "sine", "tempo": 120, "notes": [["C4", 1], ["-", 2], [300, 1]]},
        "repeated": {"wave": "square", "notes": [["C4", 0.25]], "repeat": 6},
        "sweep": {"wave": "saw", "sweep": {"from": 900, "to": 100}, "seconds": 0.3},
        "noise": {"wave": "noise", "seconds": 0.7},
        "mix": {"tempo": 30, "parts": [{"wave": "sine", "notes": [["C4", 1]]},
                                       {"wave": "noise", "seconds": 0.5, "repeat": 3}]}
    })");
    EXPECT_FLOAT_EQ(lib->find("beats").length(), 2.0f);  // 4 beats at 120 a minute
    // A quarter beat six times over is 1.5 beats. The recipe names no tempo, so 1.5 s also pins
    // the default at 60 beats a minute.
    EXPECT_FLOAT_EQ(lib->find("repeated").length(), 1.5f);
    EXPECT_FLOAT_EQ(lib->find("sweep").length(), 0.3f);
    EXPECT_FLOAT_EQ(lib->find("noise").length(), 0.7f);
    // The sine part has no tempo of its own and takes the 30 set on the clip, which makes its beat
    // 2 s. The noise lasts 0.5 s three times, 1.5 s, so it does not decide the length.
    EXPECT_FLOAT_EQ(lib->find("mix").length(), 2.0f);  // the longest part: one beat at 30 a minute
    // An unknown name is no error: find() hands back an empty clip that tests false and has length
    // 0.
    EXPECT_FALSE(lib->find("missing"));
    EXPECT_EQ(lib->find("missing").length(), 0.0f);
}

TEST(ClipLibrary, RefusesBadRecipesNamingTheClipAndField) {
    struct Case {
        const char* json;
        const char* says;
    };
    // Each fragment is matched anywhere in the message, so wording around it may change freely.
    // The repeat of 100000 is a valid count by itself and is refused for the total: 1 s times
    // 100000 is far past 600 s. The last two cases separate text that is not JSON from JSON of the
    // wrong shape.
    for (Case c : {
             Case{R"({"a": {"wave": "sine", "notes": [["C4", 1]], "pitch": 3}})",
                  "field \"a.pitch\": unknown field"},
             {R"({"a": {"wave": "sawtooth", "notes": [["C4", 1]]}})", "field \"a.wave\": expected one of"},
             {R"({"a": {"wave": "sine", "notes": [["H4", 1]]}})", "no note \"H4\""},
             {R"({"a": {"wave": "sine", "notes": [["C4", 0]]}})", "more than 0 beats"},
             {R"({"a": {"wave": "sine", "notes": [["C4"]]}})", "expected a note"},
             {R"({"a": {"wave": "sine"}})", "needs \"notes\" or \"seconds\""},
             {R"({"a": {"wave": "sine", "notes": [["C4", 1]], "seconds": 1}})", "not both"},
             {R"({"a": {"wave": "sine", "seconds": 1}})", "needs a \"sweep\""},
             {R"({"a": {"wave": "sine", "notes": [["C4", 1]], "volume": 2}})", "level from 0 to 1"},
             {R"({"a": {"wave": "sine", "notes": [["C4", 1]], "repeat": 0}})", "at least 1"},
             {R"({"a": {"wave": "sine", "notes": [["C4", 1]], "tempo": 0}})", "above 0 beats a minute"},
             {R"({"a": {"wave": "sine", "notes": [["C4", 1]], "envelope": {"sustain": 3}}})", "sustain"},
             {R"({"a": {"parts": [{"wave": "sine"}]}})", "field \"a.parts[0]\""},
             {R"({"a": {"notes": [["C4", 1]], "parts": [{"notes": [["C4", 1]]}]}})", "not both"},
             {R"({"a": {"wave": "noise", "seconds": 1, "repeat": 100000}})", "at most 600 s"},
             {R"({"a": )", "not valid JSON"},
             {R"(["a"])", "expected {\"clip name\": recipe"},
         }) {
        test::Harness h;
        try {
            parse(h, c.json);
            // ADD_FAILURE records the failure and lets the loop go on, so one wrongly accepted
            // recipe does not hide the cases after it.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.json << "\n  said: " << e.what();
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix check: the message has to open with the file's name.
            EXPECT_EQ(std::string(e.what()).rfind("clips.json", 0), 0u) << e.what();
        }
    }
}

TEST(Synthesis, ATonePlaysItsPitchAndFadesInAndOut) {
    test::Harness h;
    auto lib = parse(h, R"({"a4": {"wave": "sine", "notes": [["A4", 1], ["-", 0.5]], "volume": 0.5,
                                   "envelope": {"attack": 0.01, "release": 0.05}}})");
    // At the default 60 beats a minute the note fills samples 0 to 7999 and the half-beat rest the
    // 4000 after them, hence 12000 in all.
    const int rate = 8000;
    std::vector<float> s = synthesize(recipeOf(lib->find("a4")), rate);
    ASSERT_EQ(s.size(), 12000u);  // 1.5 s
    int crossings = 0;
    float peak = 0;
    for (int i = 1; i < rate; ++i) {
        // Zero counts as not negative, so a sample that lands exactly on zero cannot add a
        // crossing of its own. The margin of 4 below leaves room for the edges of the note.
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
        peak = std::max(peak, std::abs(s[i]));
    }
    EXPECT_NEAR(crossings, 880, 4);  // two a cycle
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    EXPECT_LT(std::abs(s[0]), 1e-3f);         // no click at the start...
    EXPECT_LT(std::abs(s[rate - 1]), 0.01f);  // ...or at the end of the note
    // The rest must be exactly zero, so the 0.05 s release has to finish inside the note's own
    // beat and not ring on into the rest.
    for (std::size_t i = rate; i < s.size(); ++i)
        ASSERT_EQ(s[i], 0.0f) << "the rest sounds at sample " << i;
}

TEST(Synthesis, PartsMixWithoutClippingPastFullScaleAndNoiseRepeatsItself) {
    test::Harness h;
    // The two squares share pitch and start and have no fades, so they rise and fall together and
    // their sum is as large as two such parts can make it, with noise on top.
    auto lib = parse(h, R"({"loud": {"parts": [
        {"wave": "square", "notes": [["C3", 1]], "envelope": {"attack": 0, "release": 0}},
        {"wave": "square", "notes": [["C3", 1]], "envelope": {"attack": 0, "release": 0}},
        {"wave": "noise", "seconds": 1}]}})");
    std::vector<float> a = synthesize(recipeOf(lib->find("loud")), 4000);
    for (float x : a)
        ASSERT_LE(std::abs(x), 1.0f);
    // The comparison is exact, sample for sample. Noise drawn from a generator that ran on between
    // calls would fail here.
    EXPECT_EQ(a, synthesize(recipeOf(lib->find("loud")), 4000));
}

TEST(ShippedClips, EveryClipLoadsAndSounds) {
    test::Harness h;  // the game's own data folder
    const ClipLibrary& lib = clipLibrary(h.world());
    // Without this check an empty library would pass, since the loop below would have nothing to
    // test.
    ASSERT_FALSE(lib.clips().empty());
    for (const auto& [name, c] : lib.clips()) {
        std::vector<float> s = synthesize(recipeOf(c), 22050);
        // The length is rounded to the nearest sample, not cut off: 0.3 s at 22050 Hz is 6615
        // samples, even if the stored float lies slightly below 0.3.
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::llround(c.info()->length * 22050.0))) << name;
        float peak = 0;
        for (float x : s)
            peak = std::max(peak, std::abs(x));
        EXPECT_GT(peak, 0.05f) << name << " is silent";
    }
}

}  // namespace
