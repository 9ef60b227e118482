// Sound sources without a device: the state and timing a desktop run has, frame by frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/clip_codec.h"
#include "engine/core/describe.h"
#include "engine/core/routine.h"
#include "tests/audio/audio_fixture.h"

using namespace engine;
using namespace engine::audio;

namespace {

using SoundSourceTest = test::AudioTest;

TEST_F(SoundSourceTest, PlayingEndsInTheFrameTheClipsLengthHasPassed) {
    SoundSource& s = source("second");
    EXPECT_FLOAT_EQ(s.clipLength(), 1.0f);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // A harness frame is a sixtieth of a second, so 59 frames fall just short of the one-second
    // clip and the next one completes it.
    h.frames(59);
    EXPECT_TRUE(s.isPlaying());
    h.frames(1);
    EXPECT_FALSE(s.isPlaying());
    s.play();  // and plays again from the start
    h.frames(59);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(SoundSourceTest, AClipGoesOnWhileTheGameStandsAtTimeScaleZero) {
    SoundSource& s = source("second");
    // Game time stands still from here on, yet the clip still has to end after 60 frames, so a
    // source must not count its time in scaled seconds.
    h.time().setTimeScale(0);
    s.play();
    h.frames(60);
    EXPECT_FALSE(s.isPlaying());
}

// The game's music restarts itself by waiting for the clip's length in a routine.
class Jukebox : public Component {
public:
    // Holds one entry for each time the routine resumed. Empty therefore means it is still
    // waiting, which the test's loop relies on.
    std::vector<bool> playingWhenResumed;
    Routine PlayAndWait() {
        // The reference is used again after the co_await, so the source must still exist when the
        // routine resumes.
        auto& s = *object().getComponent<SoundSource>();
        s.play();
        co_await seconds(s.clipLength());
        playingWhenResumed.push_back(s.isPlaying());
    }
};

TEST_F(SoundSourceTest, ARoutineWaitingTheClipsLengthResumesAsTheClipEnds) {
    for (const char* name : {"second", "half"}) {
        SoundSource& s = source(name);
        auto& j = s.object().addComponent<Jukebox>();
        j.startRoutine("PlayAndWait", j.PlayAndWait());
        int frames = 0;
        // The limit of 200 frames turns a routine that never resumes into a failed test instead of
        // an endless loop. The clips need 60 and 30 frames.
        while (j.playingWhenResumed.empty() && frames < 200) {
            EXPECT_TRUE(s.isPlaying()) << name << " stopped early, frame " << frames;
            h.frames(1);
            ++frames;
        }
        // Exactly one resume, with the clip already over. The wait and the clip run out in the
        // same frame, so within that frame the source has to end its play before the routine reads
        // it.
        EXPECT_EQ(j.playingWhenResumed, std::vector<bool>{false}) << name;
        EXPECT_EQ(frames, std::lround(s.clipLength() * 60)) << name;
    }
}

TEST_F(SoundSourceTest, ALoopSetAfterPlayKeepsPlayingAndTurnedOffEndsWithItsPass) {
    SoundSource& s = source("second");
    s.play();
    // The loop flag is read while the clip plays, not only in play(), so setting it any time
    // before the first pass ends is enough.
    s.loop = true;  // the game's music sets the loop after starting the clip
    h.frames(150);
    EXPECT_TRUE(s.isPlaying());
    s.loop = false;  // 2.5 s in: the third pass ends at 3 s
    h.frames(29);
    EXPECT_TRUE(s.isPlaying());
    h.frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundSourceTest, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
    SoundSource& s = source("second");
    s.resume();  // nothing to resume
    EXPECT_FALSE(s.isPlaying());
    s.play();
    h.frames(30);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    // Five seconds pass here, five times the clip's length. None of it may count: the 30 frames
    // before the pause and the 30 after the resume add up to the one second.
    h.frames(300);
    s.resume();
    EXPECT_TRUE(s.isPlaying());
    h.frames(29);
    EXPECT_TRUE(s.isPlaying());
    h.frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundSourceTest, PlayOnceLaysAClipOverWhatPlaysWithoutTouchingIt) {
    SoundSource& s = source("second");
    s.playOnce(clip("half"), 0.5f);
    EXPECT_FALSE(s.isPlaying());  // only what play() started counts
    s.play();
    // The main clip must still end at frame 60, its own length, as if nothing had been laid over
    // it.
    s.playOnce(clip("long"));
    h.frames(60);
    EXPECT_FALSE(s.isPlaying());
    s.playOnce(Clip());  // no clip: nothing
}

TEST_F(SoundSourceTest, StoppingOrSwitchingOffEndsPlayAndSwitchingOnDoesNotBringItBack) {
    struct Case {
        const char* how;
        // Each case pairs a way to silence the source with the step that undoes it. For stop()
        // there is nothing to undo, so its second function is empty.
        std::function<void(SoundSource&, Object&parent)> off, on;
    };
    std::vector<Case> cases = {
        {"stop", [](SoundSource& s, Object&) { s.stop(); }, [](SoundSource&, Object&) {}},
        {"object off", [](SoundSource& s, Object&) { s.object().setActive(false); },
         [](SoundSource& s, Object&) { s.object().setActive(true); }},
        {"parent off", [](SoundSource&, Object& p) { p.setActive(false); },
         [](SoundSource&, Object& p) { p.setActive(true); }},
        {"component off", [](SoundSource& s, Object&) { s.setEnabled(false); },
         [](SoundSource& s, Object&) { s.setEnabled(true); }},
    };
    for (const Case& c : cases) {
        Object& parent = h.make("Parent");
        SoundSource& s = source("long", &parent);
        // A looping clip never ends by itself, so the silence checked below can only come from the
        // case's own switch.
        s.loop = true;
        s.play();
        h.frames(1);
        c.off(s, parent);
        EXPECT_FALSE(s.isPlaying()) << c.how;
        c.on(s, parent);
        // Running a frame after switching back on would also expose a restart put off until the
        // next update.
        h.frames(1);
        EXPECT_FALSE(s.isPlaying()) << c.how;
    }
}

TEST_F(SoundSourceTest, ASourceThatIsOffIgnoresPlay) {
    SoundSource& s = source("long");
    s.object().setActive(false);
    // Play calls made while the object is off are dropped, not kept for later, so switching it on
    // again must leave it silent.
    s.play();
    s.playOnce(clip("half"));
    s.object().setActive(true);
    EXPECT_FALSE(s.isPlaying());
    s.clip = Clip();
    s.play();  // on, but without a clip
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundSourceTest, ACopyTakesTheDesignValuesButNotWhatIsPlaying) {
    SoundSource& s = source("long");
    s.volume = 0.25f;
    s.loop = true;
    s.output = Output::Music;
    s.play();
    // The copy is taken from a source in mid-play. Its fields come along, but the play state
    // belongs to the original, which has to go on undisturbed.
    Object* copy = h.world().instantiate(s.object());
    auto* c = copy->getComponent<SoundSource>();
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(c->clip, s.clip);
    EXPECT_EQ(c->volume, 0.25f);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->output, Output::Music);
}

TEST_F(SoundSourceTest, TemplatesNameTheirClipsAndOutput) {
    h.world().content().addTemplate("Radio", R"({"name": "Radio", "components": [{"component": "SoundSource",
        "fields": {"clip": "half", "volume": 0.5, "loop": true, "output": "Music"}}]})");
    Object* radio = h.world().instantiate(h.world().findTemplate("Radio"));
    ASSERT_NE(radio, nullptr);
    auto* s = radio->getComponent<SoundSource>();
    EXPECT_EQ(s->clip.name(), "half");
    EXPECT_FLOAT_EQ(s->clipLength(), 0.5f);
    EXPECT_EQ(s->output, Output::Music);

    struct Case {
        const char* fields;
        const char* says;
    };
    int n = 0;
    for (Case c : {Case{R"({"clip": "nope"})", "no clip \"nope\""},
                   {R"({"clip": 3})", "expected a clip name"},
                   {R"({"output": "Voice"})", "expected one of \"Sound\", \"Music\""}}) {
        // A new name for each case (Bad0, Bad1, Bad2) keeps a template added earlier from being
        // found in place of this one.
        std::string name = "Bad" + std::to_string(n++);
        h.world().content().addTemplate(
            name, R"({"name": ")" + name + R"(", "components": [{"component": "SoundSource", "fields": )" +
                      c.fields + "}]}");
        // Clearing the log after addTemplate() means that the message checked below has to come
        // from findTemplate(), which reports bad fields by logging and returning nothing.
        h.log().clear();
        EXPECT_FALSE(h.world().findTemplate(name)) << c.fields;
        // This has to stop the test when the log is empty, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(h.log().lines().empty());
        EXPECT_NE(h.log().lines().back().text.find(c.says), std::string::npos) << h.log().lines().back().text;
    }
}

}  // namespace
