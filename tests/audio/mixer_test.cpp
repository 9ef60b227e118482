// The mixer's parameters in decibels and the gain they give each group.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/audio/audio_fixture.h"

using namespace engine;
using namespace engine::audio;

namespace {

// Checks the mixer's named decibel parameters, the gain that the master and a group give together,
// and that the values survive a scene load. The first two tests use a mixer on its own, the last
// the one that belongs to the world.
TEST(Mixer, ParametersAreSetAndReadByName) {
    log::Capture log;
    Mixer m;
    for (const char* name : {"Master", "Sound", "Music"})
        EXPECT_EQ(m.get(name), 0.0f) << name;
    EXPECT_TRUE(m.set("Sound", -10.45f));
    EXPECT_EQ(m.get("Sound"), -10.45f);
    EXPECT_EQ(m.get("Music"), 0.0f);  // each parameter its own

    EXPECT_FALSE(m.set("Voice", -3));
    EXPECT_FALSE(m.set("master", -3));  // names are exact
    EXPECT_FALSE(m.set("Music", std::nanf("")));
    EXPECT_FALSE(m.set("Music", INFINITY));
    EXPECT_EQ(m.get("Music"), 0.0f);
    EXPECT_FALSE(m.get("Voice"));
    // One warning for each of the four refused sets; reading an unknown name adds none.
    EXPECT_EQ(log.countAtLevel(log::Level::Warning), 4);
}

TEST(Mixer, GroupsSoundThroughTheMaster) {
    struct Case {
        float master, group, gain;
    };
    // Gain is 10^(dB/20), so -20 gives 0.1 and two times -6.0206 gives 0.5 * 0.5 = 0.25. The pair
    // 6 and -6 must give 1: capping the master at 1 first would leave about 0.5.
    for (Case c : {Case{0, 0, 1},
                   {-80, 0, 0},
                   {0, -80, 0},
                   {-6.0206f, 0, 0.5f},
                   {-6.0206f, -6.0206f, 0.25f},
                   {-20, 0, 0.1f},
                   {6, -6, 1},
                   {12, 0, 1},
                   {-200, 0, 0}}) {
        Mixer m;
        m.set("Master", c.master);
        m.set("Music", c.group);
        EXPECT_NEAR(m.gain(Output::Music), c.gain, 1e-4f) << c.master << " dB and " << c.group << " dB";
        // The Sound group stays at 0 dB, so only the master shapes its gain.
        EXPECT_NEAR(m.gain(Output::Sound), Mixer::decibelsToGain(c.master), 1e-4f);
    }
}

using MixerInWorld = test::AudioTest;

TEST_F(MixerInWorld, KeepsItsValuesAcrossSceneLoads) {
    mixer(h.world()).set("Music", -1.94f);
    h.world().content().addScene("Next", R"({"objects": [{"name": "Thing"}]})");
    ASSERT_TRUE(h.loadScene("Next"));
    EXPECT_EQ(mixer(h.world()).get("Music"), -1.94f);
}

}  // namespace
