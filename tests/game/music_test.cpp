// The music of a world scene: the menu theme with its gap, GO, and the mission, mini-boss and boss tracks.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "tests/game/mission_shell_fixture.h"

namespace {

class Music : public test::MissionShellTest {
protected:
    float menuThemeLength() { return manager()._musicBkLevel[0].length(); }
    bool isMissionTrack() {
        for (const auto& c : manager()._musicActionLevel)
            if (c == music().clip) return true;
        return false;
    }
};

TEST_F(Music, TheMenuThemeRepeatsWithAHalfSecondGap) {
    // Started with the scene: silent for 0.5 s, then the theme, once.
    EXPECT_FALSE(music().isPlaying());
    play(0.55);
    EXPECT_EQ(musicClip(), "menu_theme");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(music().loop);
    play(menuThemeLength() + 0.1);
    EXPECT_FALSE(music().isPlaying()) << "the gap";
    play(0.5);
    EXPECT_TRUE(music().isPlaying()) << "the next pass";
    EXPECT_EQ(musicClip(), "menu_theme");
}

TEST_F(Music, GoSwitchesToALoopingMissionTrackEvenInTheGap) {
    for (double pressAt : {2.0, 0.55 + menuThemeLength() + 0.2}) {
        reenterWorld([](game::GameManagerGlobal&) {});
        press("play");
        play(pressAt);
        bool inGap = !music().isPlaying();
        EXPECT_EQ(inGap, pressAt > 2) << pressAt;
        manager().StartGameScene();
        EXPECT_FALSE(music().isPlaying());
        EXPECT_TRUE(manager().levelActive);
        play(1.2);  // 0.1 s for the switch, 1 s before the track
        EXPECT_TRUE(isMissionTrack()) << musicClip() << " after GO at " << pressAt;
        EXPECT_TRUE(music().isPlaying());
        EXPECT_TRUE(music().loop);
        play(menuThemeLength() + 1);
        EXPECT_TRUE(isMissionTrack()) << "the menu theme does not come back";
    }
}

TEST_F(Music, TheMiniBossAndTheBossHaveTheirOwnTracks) {
    manager().StartGameScene();
    play(1.2);
    ASSERT_TRUE(isMissionTrack());

    // The mini-boss entrance: silence, then its track; the flag drops once the track is under way.
    manager().levelActive = false;
    manager().miniBossActive = true;
    manager().startRoutine("MusicBkManager");
    play(0.2);
    EXPECT_FALSE(music().isPlaying());
    play(0.5);
    EXPECT_FALSE(manager().miniBossActive);
    play(1);
    EXPECT_EQ(musicClip(), "miniboss_theme");
    EXPECT_TRUE(music().loop);

    manager().bossActive = true;
    manager().startRoutine("MusicBkManager");
    play(1.2);
    EXPECT_EQ(musicClip(), "boss_theme");
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(Music, TheMissionEndStopsTheSwitchAndTheVictoryStopsTheMusic) {
    manager().StartGameScene();
    play(0.05);
    manager().startRoutine("MissionEnd");  // before the switch's 0.1 s: no mission track comes
    play(2);
    EXPECT_FALSE(isMissionTrack() && music().isPlaying());
    play(1.2);
    EXPECT_FALSE(music().isPlaying());
    play(0.5);
    EXPECT_EQ(manager()._audioSourceSoundEffect->clip.name(), "victory");
}

}  // namespace
