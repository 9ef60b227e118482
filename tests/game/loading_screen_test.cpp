// The loading screen: its fixed-rate fill, the engine's progress, the labels, and the scenes it may load.
#include "game/frontend/LoadSceneProgress.h"
#include "tests/game/game_fixture.h"

namespace {

using game::LoadSceneProgress;

// The bar is the engine's progress divided by 0.9 and cut off at 1: 0.45 / 0.9 gives 0.5, while an
// engine value of 1 would give 1.11 and still has to come out as 1.
TEST(LoadingScreenValues, LabelsAndTheEnginesProgress) {
    struct Case {
        float engineProgress, bar;
    };
    // The engine's progress stops at 0.9 while a load waits: that is a full bar.
    for (Case c : {Case{0, 0}, Case{0.09f, 0.1f}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{1, 1}})
        EXPECT_NEAR(LoadSceneProgress::barOf(c.engineProgress), c.bar, 1e-6) << c.engineProgress;
    for (const char* known : {"Open", "Intro", "Worlds", "Level_1", "Level_10"})
        EXPECT_TRUE(LoadSceneProgress::isKnownScene(known)) << known;
    // The whole name has to match. Level numbers run from 1 to 10 and are written without a
    // leading zero, so 0, 11 and 01 all fail, as do a missing number, a path prefix, a trailing
    // space and the empty name.
    for (const char* unknown : {"Level_0", "Level_11", "Level_01", "Level_", "Demo", "../Open", "Open ", ""})
        EXPECT_FALSE(LoadSceneProgress::isKnownScene(unknown)) << unknown;
}

class LoadingScreen : public test::GameTest {
public:
    // A scene holding only the loading screen, set to show the engine's progress, the fake fill, or both.
    LoadSceneProgress& lab(bool isVery, bool isFake) {
        // The scene is JSON text put together in pieces so that the two flags land in it as bare
        // true or false. They override the fields of the LoadingScreen template, so one scene name
        // serves each combination.
        h.world().content().addScene(
            "LoadLab", std::string(R"({"objects": [{"name": "Canvas", "components": [{"component": "Canvas"}],
                "children": [{"template": "LoadingScreen", "fields": {"LoadSceneProgress": {"isVery": )") +
                           (isVery ? "true" : "false") + R"(, "isFake": )" + (isFake ? "true" : "false") +
                           "}}}]}]}");
        EXPECT_TRUE(h.loadScene("LoadLab"));
        h.frames(1);
        return *LoadSceneProgress::instance;
    }
    std::string percent() { return text("Canvas/LoadingScreen/Panel/Percent"); }
    float bar() {
        return at("Canvas/LoadingScreen/Panel/Bar")->getComponent<engine::ui::Image>()->fillAmount;
    }
    bool loaded() { return h.world().sceneName() == "Worlds"; }
};

// The labels fit a step of 1.25% with the fraction cut off: 1.25, 2.5, 3.75, 5 and 6.25 read 1%,
// 2%, 3%, 5% and 6%, so 4% is never shown. The first step is on the label as soon as SceneLoad
// returns, before a frame has run.
TEST_F(LoadingScreen, TheFakeFillShowsEightyStepsThenLetsTheSceneIn) {
    LoadSceneProgress& screen = lab(false, true);
    screen.SceneLoad("Worlds");
    EXPECT_TRUE(at("Canvas/LoadingScreen/Panel")->activeInHierarchy());
    std::vector<std::string> shown{percent()};
    h.world().time().setTimeScale(0);  // as the opening scene leaves it: the fill goes on
    int frames = 0;
    // The limit of 200 turns a scene that never arrives into a failed frame count instead of an
    // endless loop.
    while (!loaded() && frames < 200) {
        h.frames(1);
        ++frames;
        // loaded() is asked again after the frame because percent() reads the loading scene's own
        // canvas, which must not be looked up once Worlds has taken its place. Only changes of the
        // label are kept.
        if (!loaded() && shown.back() != percent()) shown.push_back(percent());
    }
    EXPECT_EQ(frames, 80) << "80 values on 80 frames, then the scene";
    // This one must stop the test: the range of five taken next would run past the end of a
    // shorter list.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
              (std::vector<std::string>{"1%", "2%", "3%", "5%", "6%"}));
    EXPECT_EQ(shown.back(), "99%");
    h.world().time().setTimeScale(1);
}

// While a load is pending, aop stays the same object whether the same scene or a different one is
// asked for, and the first load still completes. The 100 frames leave room for the 80 of the fake
// fill.
TEST_F(LoadingScreen, ASecondSceneWhileOneIsOnItsWayIsRefused) {
    LoadSceneProgress& screen = lab(false, true);
    screen.SceneLoad("Worlds");
    auto first = screen.aop;
    screen.SceneLoad("Worlds");
    screen.SceneLoad("Intro");
    EXPECT_EQ(screen.aop, first);
    EXPECT_TRUE(h.log().contains("loading screen: \"Worlds\" is on its way; \"Intro\" is not loaded"));
    h.frames(100);
    EXPECT_TRUE(loaded());
}

// With both flags set the fake fill waits for the engine, so the label reads 0% after SceneLoad,
// not the 1% seen with the fake fill alone. It takes one frame to get the load ready and another
// for the first step; the 90 frames after that cover the rest of the 80 steps.
TEST_F(LoadingScreen, TheEnginesProgressFillsTheBarOnceTheLoadIsReady) {
    LoadSceneProgress& screen = lab(true, true);
    screen.SceneLoad("Worlds");
    EXPECT_EQ(percent(), "0%");
    h.frames(1);  // at this frame's end the engine has the scene ready at 0.9, and holds it for the fake fill
    EXPECT_FALSE(loaded());
    EXPECT_NEAR(screen.aop->progress, 0.9f, 1e-6);
    EXPECT_EQ(percent(), "0%");
    h.frames(1);
    EXPECT_EQ(percent(), "1%") << "the fake fill starts once the load is ready";
    h.frames(90);
    EXPECT_TRUE(loaded());
}

// With isFake off nothing holds the loaded scene back, so one frame is enough whatever isVery
// says. Each pass goes through lab() again, which brings LoadLab back and makes loaded() false
// before the next load.
TEST_F(LoadingScreen, WithoutTheFakeFillTheSceneComesAsSoonAsItIsLoaded) {
    for (bool isVery : {false, true}) {
        SCOPED_TRACE(isVery ? "real progress" : "neither");
        LoadSceneProgress& screen = lab(isVery, false);
        screen.SceneLoad("Worlds");
        EXPECT_EQ(percent(), "0%");
        EXPECT_FLOAT_EQ(bar(), 0);
        h.frames(1);
        EXPECT_TRUE(loaded());
    }
}

TEST_F(LoadingScreen, TheLabelIsTheWholePercentAndAnUnknownSceneShowsNothing) {
    LoadSceneProgress& screen = lab(true, true);
    screen.updateUI(0.5f);
    EXPECT_EQ(percent(), "50%");
    EXPECT_FLOAT_EQ(bar(), 0.5f);
    // 99.9% is cut to 99%, not rounded up, so the label cannot claim 100% before the bar is full.
    screen.updateUI(0.999f);
    EXPECT_EQ(percent(), "99%");
    // A name that isKnownScene refuses starts no load at all: aop stays null, the panel stays
    // hidden and the current scene remains.
    screen.SceneLoad("Demo");
    EXPECT_FALSE(at("Canvas/LoadingScreen/Panel")->activeInHierarchy());
    EXPECT_EQ(screen.aop, nullptr);
    h.frames(2);
    EXPECT_EQ(h.world().sceneName(), "LoadLab");
}

}  // namespace
