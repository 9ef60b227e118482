#pragma once
// A world with the audio part installed (headless) and a few clips of known lengths.

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip.h"
#include "engine/audio/install.h"
#include "engine/audio/sound_source.h"
#include "tests/support/harness.h"

namespace test {

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        engine::audio::install(h.world(), true);
        engine::audio::useClipLibrary(h.world(), engine::audio::ClipLibrary::parse(h.world(), R"({
            "second": {"wave": "sine", "notes": [["A4", 1]]},
            "half": {"wave": "square", "notes": [["C5", 0.5]]},
            "long": {"wave": "triangle", "tempo": 60, "notes": [["E3", 10]]}
        })",
                                                                                   "test clips"));
    }

    engine::audio::Clip clip(const char* name) { return engine::audio::findClip(h.world(), name); }
    engine::audio::AudioSystem& audio() { return engine::audio::audioSystem(h.world()); }

    // A source on a fresh object, with its clip.
    engine::audio::SoundSource& source(const char* clipName, engine::Object* parent = nullptr) {
        auto& s = h.make("Speaker", parent).addComponent<engine::audio::SoundSource>();
        s.clip = clip(clipName);
        return s;
    }

    Harness h;
};

}  // namespace test
