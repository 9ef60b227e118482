// The volume sliders: labels, decibels and the record's volumes at start.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "game/frontend/AudioManager.h"
#include "tests/game/game_fixture.h"

using game::AudioManager;

namespace {

// Checks how a volume from 0 to 1 becomes a percent label and a mixer level in decibels, first
// through static calls without a world, then in a level entered with volumes set in the global
// record, where labels, mixer and static getter must agree.
TEST(AudioManagerLabels, RoundHalvesToTheEvenNeighbour) {
    struct Case {
        float v;
        const char* label;
    };
    for (Case c :
         {Case{0.6f, "60%"}, Case{0.125f, "12%"}, Case{0.015f, "2%"}, Case{0, "0%"}, Case{1, "100%"}})
        EXPECT_EQ(AudioManager::percentLabel(c.v), c.label) << c.v;
    // All three values fit 20 * log10(v + 0.0001): the small offset keeps 0 finite at -80, and the
    // tolerance still tells 0.6's -4.4355 from the -4.4370 it would have without the offset.
    EXPECT_NEAR(AudioManager::decibels(0), -80, 1e-3);
    EXPECT_NEAR(AudioManager::decibels(0.6f), -4.4355f, 1e-3);
    EXPECT_NEAR(AudioManager::decibels(1), 0.0009f, 1e-3);
}

class AudioManagerInWorld : public test::GameTest {};

TEST_F(AudioManagerInWorld, StartsFromTheRecordsVolumes) {
    enterWorld("Level_1", [](game::GameManagerGlobal& g) {
        g.volumeSounds = 0.3f;
        g.volumeMusics = 0.8f;
    });
    EXPECT_EQ(text("Canvas/OptionsMenu/MasterValue"), "100%");
    EXPECT_EQ(text("Canvas/OptionsMenu/SoundValue"), "30%");
    EXPECT_EQ(text("Canvas/OptionsMenu/MusicValue"), "80%");
    auto& mixer = engine::audio::mixer(h.world());
    EXPECT_NEAR(*mixer.get("Sound"), -10.45f, 0.01f);
    EXPECT_NEAR(*mixer.get("Music"), -1.94f, 0.01f);
    EXPECT_FLOAT_EQ(AudioManager::soundVolume(), 0.3f);
}

}  // namespace
