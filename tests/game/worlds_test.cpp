// World selection: the worlds the record unlocks, the scroll to the world last entered, the launch of a
// world through the loading screen, the exit and options panels, and the meteors behind the list.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/render/animator.h"
#include "engine/ui/scroll_view.h"
#include "game/frontend/LoadSceneProgress.h"
#include "game/frontend/ManagerWorldsScript.h"
#include "tests/game/menu_fixture.h"

namespace {

// Ends just before the world's number, counted from 1, so world 4's planet is this prefix followed
// by "4/Planet".
const std::string kList = "Canvas/WorldMenu/WorldScroll/Content/World_";

// The fixture gives each test one way into the scene, enter(), and small readers of what the scene
// shows. The readers look objects up by path on each call, so they stay valid when enter() has
// loaded the scene afresh.
class Worlds : public test::MenuSceneTest {
protected:
    // Unlocked worlds and the world last entered, then the scene.
    void enter(std::vector<int> unlocked, int lastEntered) {
        auto set = [&](game::GameManagerGlobal& g) {
            // All ten flags are cleared first, so a list passed in one call does not leak into the
            // next. World w sits at index w − 1: {1, 7} sets flags 0 and 6.
            g.worlds.assign(10, false);
            for (int w : unlocked)
                g.worlds[static_cast<std::size_t>(w - 1)] = true;
            g.worldsActiveCount = lastEntered;
        };
        // Only the first call in a test goes through the fixture's own entry. Later calls change
        // the live record and load the scene again, and the record has to be written before the
        // load for the new scene to show it.
        if (!entered_) {
            entered_ = true;
            enterWorld("Worlds", set);
            return;
        }
        set(record());
        ASSERT_TRUE(h.loadScene("Worlds"));
        h.frames(1);
    }
    float scroll() {
        return find("Canvas/WorldMenu/WorldScroll")
            ->getComponent<engine::ui::ScrollView>()
            ->verticalPosition();
    }
    bool animating(int world) {
        return find(kList + std::to_string(world) + "/Planet")
            ->getComponent<engine::render::Animator>()
            ->enabled();
    }
    int animatingCount() {
        int n = 0;
        for (int w = 1; w <= 10; ++w)
            n += animating(w) ? 1 : 0;
        return n;
    }
    // Only root objects are counted, by name. Each comparison adds 0 or 1, so the result is the
    // number of meteors in the world at this moment, not the number thrown so far.
    int meteors() {
        int n = 0;
        for (engine::Object* o : h.world().roots())
            n += o->name() == engine::Name("MeteorOpen") || o->name() == engine::Name("AsteroidOpen");
        return n;
    }
    bool entered_ = false;
};

TEST_F(Worlds, OnlyUnlockedWorldsReactAndTheOthersShowTheirPadlocks) {
    for (auto unlocked : {std::vector<int>{1}, std::vector<int>{1, 2, 3, 7},
                          std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}) {
        SCOPED_TRACE(unlocked.size());
        enter(unlocked, 1);
        for (int w = 1; w <= 10; ++w) {
            SCOPED_TRACE(w);
            bool open = std::find(unlocked.begin(), unlocked.end(), w) != unlocked.end();
            std::string row = kList + std::to_string(w);
            EXPECT_EQ(button(row).interactable, open);
            EXPECT_FLOAT_EQ(alpha(row + "/Caption"), open ? 1.0f : 0.2f);
            EXPECT_EQ(shown(row + "/Lock"), !open);
        }
    }
}

TEST_F(Worlds, TheListScrollsToTheWorldLastEnteredAndItsPlanetAnimatesHalfASecondLater) {
    // The rate differs by world: 0.99 in 60 frames is about one list length a second, while 0.15
    // in 36 frames is a quarter of that.
    struct Case {
        int world;
        float target;
        int framesToTarget;  // from the bottom, at the table's rate
    };
    for (Case c : {Case{1, 0.99f, 60}, Case{4, 0.75f, 45}, Case{8, 0.15f, 36}, Case{9, 0.005f, 2},
                   Case{10, 0.005f, 2}}) {
        SCOPED_TRACE(c.world);
        enter({1}, c.world);
        // The count starts at 1 because enter() already runs a frame after loading. The limit of
        // 200 lets a list that never arrives fail the comparison below instead of looping for
        // ever.
        int frames = 1;
        while (scroll() < c.target && frames < 200) {
            h.frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesToTarget, 2);
        EXPECT_EQ(animatingCount(), 0);
        // The two waits bracket the half second: nothing may animate at 0.45 s, and by 0.55 s
        // exactly one planet must.
        play(0.45);
        EXPECT_EQ(animatingCount(), 0);
        play(0.1);
        EXPECT_TRUE(animating(c.world));
        EXPECT_EQ(animatingCount(), 1);
    }
    // A world number outside the ten leaves the list at the bottom and every planet still.
    enter({1}, 12);
    play(2);
    EXPECT_FLOAT_EQ(scroll(), 0);
    EXPECT_EQ(animatingCount(), 0);
}

TEST_F(Worlds, LaunchingAWorldShowsItsPlanetAndKeepsItAsTheWorldLastEntered) {
    struct Case {
        int world;
        const char* planet;
    };
    for (Case c : {Case{4, "BYNARIUS"}, Case{1, "EARTH"}, Case{10, "RUBENS"}}) {
        SCOPED_TRACE(c.planet);
        // World 2 is the one last entered here and none of the cases launches it, so a record that
        // was not updated would show up below.
        enter({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2);
        std::string scene = "Level_" + std::to_string(c.world);
        std::string picture = "Sprite/PlanetLevel_" + std::to_string(c.world);
        // The log keeps growing over the cases, so saves are counted as a difference from this
        // point. With two taps following, a second launch would make it +2.
        int saves = h.log().count("Saved dataGame");
        tap(kList + std::to_string(c.world));
        tap(kList + std::to_string(c.world));  // pressed twice: one launch
        EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
        EXPECT_FALSE(shown("Canvas/WorldMenu"));
        auto& loading = *game::LoadSceneProgress::instance;
        EXPECT_TRUE(shown("Canvas/LoadingScreen/Panel"));
        EXPECT_EQ(loading.textNamePlanet->text, c.planet);
        EXPECT_EQ(loading.textNamePlanet->color, (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(loading.imageProgress->sprite, picture);
        EXPECT_EQ(loading.imageProgressBackground->sprite, picture);
        // The live record and the stored data are checked separately, because the new world has to
        // reach the save as well as memory.
        EXPECT_EQ(record().worldsActiveCount, c.world);
        EXPECT_EQ(stored()["worldsActiveData"], c.world);
        EXPECT_EQ(at("ManagerWorlds")->getComponent<engine::audio::SoundSource>()->clip.name(),
                  "world_launch");
        ASSERT_TRUE(stepUntil([&] { return h.world().sceneName() == scene; }, 300));
    }
}

TEST_F(Worlds, AnUnknownWorldNameIsRefusedAndTheRecordStaysAsItWas) {
    enter({1}, 3);
    auto& manager = *h.world().findFirst<game::ManagerWorldsScript>();
    int saves = h.log().count("Saved dataGame");
    // The names cover a number on either side of the range, a scene that is no level, and a path
    // that ends in a valid name, which a check of the ending alone would let through.
    for (const char* name : {"Level_11", "Level_0", "Demo", "../Level_1", ""}) {
        manager.StartGameScene(name);
        manager.BackIntroScene(name);
    }
    // Two frames pass so that a scene load put off to a later frame would have shown itself.
    h.frames(2);
    EXPECT_EQ(h.world().sceneName(), "Worlds");
    EXPECT_TRUE(shown("Canvas/WorldMenu"));
    EXPECT_FALSE(shown("Canvas/LoadingScreen/Panel"));
    EXPECT_EQ(record().worldsActiveCount, 3);
    EXPECT_EQ(h.log().count("Saved dataGame"), saves);
}

TEST_F(Worlds, TheExitPanelFreezesTheSceneAndBackResumesTheOneMeteorLoop) {
    enter({1}, 1);
    backKey();
    EXPECT_TRUE(shown("Canvas/PanelExitGame"));
    EXPECT_FLOAT_EQ(timeScale(), 0);
    // The list needs about 60 frames to reach world 1 and is still on its way here, so an
    // unchanged position means that it was halted.
    float frozen = scroll();
    play(1);
    EXPECT_FLOAT_EQ(scroll(), frozen) << "the scroll waits with the game";
    // Each pass closes the panel and opens it again. The loop therefore ends with the panel open,
    // and the tap after it resumes the game for the last time.
    for (int i = 0; i < 6; ++i) {
        tap("Canvas/PanelExitGame/ButtonBack");
        EXPECT_FLOAT_EQ(timeScale(), 1);
        EXPECT_FALSE(shown("Canvas/PanelExitGame"));
        backKey();
    }
    tap("Canvas/PanelExitGame/ButtonBack");
    // One loop throws at most two meteors every 3.8 s; six loops side by side would throw far more.
    int most = 0;
    // Forty samples a second apart span about ten rounds of 3.8 s. The peak may be 6, three rounds
    // of two in view together, and must exceed 0, or a loop that had stopped would pass.
    for (int s = 0; s < 40; ++s) {
        play(1);
        most = std::max(most, meteors());
    }
    EXPECT_LE(most, 6);
    EXPECT_GT(most, 0);
    backKey();
    int saves = h.log().count("Saved dataGame");
    tap("Canvas/PanelExitGame/ButtonExit");
    EXPECT_TRUE(engine::application::quitRequested());
    EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
    // The quit request belongs to the application, not to the scene, so it is taken back before
    // another test can see it.
    engine::application::resetQuit();
}

TEST_F(Worlds, OptionsSaveTheVolumesAndBackSavesAndLoadsTheIntro) {
    enter({1}, 1);
    tap("Canvas/WorldMenu/ButtonOptions");
    EXPECT_TRUE(shown("Canvas/OptionPanel"));
    EXPECT_FLOAT_EQ(timeScale(), 1) << "the options leave the game running";
    find("Canvas/OptionPanel/SliderSound")->getComponent<engine::ui::Slider>()->setValue(0.3f);
    find("Canvas/OptionPanel/SliderMusic")->getComponent<engine::ui::Slider>()->setValue(0.7f);
    tap("Canvas/OptionPanel/ButtonBack");
    auto s = stored();
    EXPECT_FLOAT_EQ(s["volumeSoundsData"].get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(s["volumeMusicsData"].get<float>(), 0.7f);
    // Counted after the options panel has done its own saving, so the one extra save belongs to
    // the menu's back button.
    int saves = h.log().count("Saved dataGame");
    tap("Canvas/WorldMenu/ButtonBack");
    EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
    h.frames(1);
    EXPECT_EQ(h.world().sceneName(), "Intro");
}

}  // namespace
