// The SDL_mixer device, on SDL's dummy driver (no sound hardware needed): its channels follow the sources.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/device.h"
#include "tests/audio/audio_fixture.h"

using namespace engine;
using namespace engine::audio;

namespace {

class DeviceTest : public test::AudioTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio().openDevice()) << h.log().lines().back().text;
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    const Device& device() { return *audio().device(); }
};

TEST_F(DeviceTest, ChannelsFollowPlayPausePlayOnceAndStop) {
    SoundSource& s = source("long");
    s.output = Output::Music;
    s.volume = 0.5f;
    audio().mixer().set("Music", -6.0206f);
    s.play();
    EXPECT_EQ(device().channelsPlaying(), 0);  // the device takes the frame's sounds at its end
    h.frames(1);
    ASSERT_EQ(device().channelsPlaying(), 1);
    EXPECT_EQ(device().channelLevel(0), 32);  // 0.5 of the source, 0.5 of the group, of 128

    audio().mixer().set("Master", -80);
    h.frames(1);
    EXPECT_EQ(device().channelLevel(0), 0);
    audio().mixer().set("Master", 0);

    s.pause();
    h.frames(1);
    EXPECT_TRUE(device().channelPaused(0));
    s.resume();
    s.playOnce(clip("long"));
    h.frames(1);
    EXPECT_FALSE(device().channelPaused(0));
    EXPECT_EQ(device().channelsPlaying(), 2);

    s.stop();
    EXPECT_EQ(device().channelsPlaying(), 0);
}

TEST_F(DeviceTest, SwitchingOffOrDestroyingTheObjectSilencesItsChannels) {
    SoundSource& a = source("long");
    SoundSource& b = source("long");
    a.play();
    b.playOnce(clip("long"));
    h.frames(1);
    ASSERT_EQ(device().channelsPlaying(), 2);
    a.object().setActive(false);
    EXPECT_EQ(device().channelsPlaying(), 1);
    h.world().destroy(b.object());
    h.frames(1);
    EXPECT_EQ(device().channelsPlaying(), 0);
}

TEST_F(DeviceTest, ChannelsAreReleasedWhenTheClipEndsAndGrowWhenManyPlay) {
    SoundSource& s = source("half");
    for (int i = 0; i < 40; ++i)
        s.playOnce(clip("half"));
    audio().playOnce(clip("half"));
    h.frames(1);
    EXPECT_EQ(device().channelsPlaying(), 41);
    h.frames(30);  // half a second: every one has run out by the clock, whatever the device did meanwhile
    EXPECT_EQ(device().channelsPlaying(), 0);
    s.loop = true;
    s.play();
    h.frames(1);
    EXPECT_EQ(device().channelsPlaying(), 1);
}

// Past 64 channels the device has grown twice; each grown channel must still know whether it loops.
TEST_F(DeviceTest, EveryGrownChannelRemembersWhetherItLoops) {
    SoundSource& s = source("half");
    for (int i = 0; i < 100; ++i)
        s.playOnce(clip("half"));
    SoundSource& music = source("long");
    music.loop = true;
    music.play();
    h.frames(1);
    ASSERT_EQ(device().channelsPlaying(), 101);
    int looping = 0;
    for (int ch = 0; ch < 101; ++ch)
        looping += device().channelLoops(ch) ? 1 : 0;
    EXPECT_EQ(looping, 1);
}

TEST_F(DeviceTest, ALoopTurnedOnWhilePlayingRestartsTheChannelForTheNextPass) {
    SoundSource& s = source("half");
    s.play();
    h.frames(1);
    ASSERT_EQ(device().channelsPlaying(), 1);
    EXPECT_FALSE(device().channelLoops(0));  // told to play the clip once
    s.loop = true;
    h.frames(40);  // past the first pass
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(device().channelsPlaying(), 1);
    EXPECT_TRUE(device().channelLoops(0));
}

using NoDevice = test::AudioTest;

TEST_F(NoDevice, AMachineWithoutOneRunsSilentWithTheSameState) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio().openDevice());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio().deviceOpen());
    ASSERT_EQ(h.log().countAtLevel(log::Level::Warning), 1);
    EXPECT_EQ(h.log().lines().back().text.rfind("audio: no sound device (", 0), 0u)
        << h.log().lines().back().text;
    SoundSource& s = source("half");
    s.play();
    h.frames(29);
    EXPECT_TRUE(s.isPlaying());
    h.frames(1);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
