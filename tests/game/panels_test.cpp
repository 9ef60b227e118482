// The panel machine of a world scene: the clock under each panel, the briefing's lines and GO, the flows
// between the menus and stores, pausing and resuming, the exit panel and its quit, and a headless run that
// taps the start menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/physics/collider.h"
#include "engine/runner/session.h"
#include "engine/ui/rect.h"
#include "game/core/Player_Script.h"
#include "game/frontend/AudioManager.h"
#include "game/mission/Level.h"
#include "game/setup.h"
#include "tests/game/mission_shell_fixture.h"

using State = game::ManagerGeneraly::State_Anim;

namespace {

class Panels : public test::MissionShellTest {
protected:
    // Scaled time since `from`, stepped frame by frame.
    void stepTo(double from, double s) {
        // Bounded: a stopped clock ends the stepping.
        for (int guard = static_cast<int>(s * 60) + 10; guard > 0 && h.time().time() < from + s - 1e-6;
             --guard)
            h.frames(1);
    }
    bool goReady() { return button("Canvas/MissionPanel/ButtonGo").interactable; }
};

const char* const kPanels[] = {"Canvas/StartMenu",    "Canvas/MissionPanel",         "Canvas/StorePanel",
                               "Canvas/OptionsMenu",  "Canvas/PanelStoreCoinsLevel", "Canvas/InfoPanel",
                               "Canvas/RestartPause", "Canvas/PanelExitGame"};

TEST_F(Panels, TheStartMenuKeepsTheSceneRunningUntilAButtonMovesOn) {
    // The manager's start stopped the clock; the start menu's state sets it back every frame.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(timeScale(), 1);
        h.time().setTimeScale(0);
        h.frames(1);
    }
    EXPECT_EQ(manager().stateAnim, State::INITIAL);
    for (const char* p : kPanels)
        EXPECT_EQ(shown(p), std::string(p) == "Canvas/StartMenu") << p;
    EXPECT_FALSE(shown("Canvas/GameOver"));
}

struct Step {
    const char* press;
    float timeScale;
    const char* panel;  // the one panel of kPanels shown after it; nullptr: none (playing)
};

TEST_F(Panels, EveryStateChangeSetsTheClockAndThePanels) {
    // One journey through the panels; the exit panel gives back whatever clock it was opened over.
    const Step journey[] = {
        {"optionsOn", 0, "Canvas/OptionsMenu"},
        {"exitPanel", 0, "Canvas/PanelExitGame"},
        {"exitGameBack", 0, "Canvas/OptionsMenu"},
        {"optionsOff", 1, "Canvas/StartMenu"},
        {"creditOn", 1, "Canvas/InfoPanel"},
        {"creditOff", 1, "Canvas/StartMenu"},
        {"storeOn_start", 1, "Canvas/StorePanel"},
        {"storeOff_start", 1, "Canvas/StartMenu"},
        {"play", 1, "Canvas/MissionPanel"},
        {"closePopupMission", 1, nullptr},
        {"pauseButton", 0, "Canvas/RestartPause"},
        {"optionsButton", 0, "Canvas/OptionsMenu"},
        {"optionsOff", 0, "Canvas/RestartPause"},
        {"exitPanel", 0, "Canvas/PanelExitGame"},
        {"exitGameBack", 0, "Canvas/RestartPause"},
        {"restartButton", 1, nullptr},
        {"exitPanel", 0, "Canvas/PanelExitGame"},
        {"exitPanel", 0, "Canvas/PanelExitGame"},  // the back key twice: still the clock from before
        {"exitGameBack", 1, nullptr},
    };
    for (const Step& s : journey) {
        press(s.press);
        EXPECT_FLOAT_EQ(timeScale(), s.timeScale) << s.press;
        for (const char* p : kPanels) {
            bool expected = s.panel && std::string(p) == s.panel;
            // The exit panel lies over whatever was open.
            if (std::string(s.press) == "exitPanel" && std::string(p) != "Canvas/PanelExitGame") continue;
            EXPECT_EQ(shown(p), expected) << "after " << s.press << ": " << p;
        }
        EXPECT_EQ(manager().stateAnim, State::BREAK) << s.press;
    }
}

TEST_F(Panels, ClosingTheOptionsStoresTheVolumesAndSaves) {
    press("optionsOn");
    auto* audio = game::AudioManager::instance.get();
    ASSERT_TRUE(audio);
    audio->Sound->setValue(0.4f);
    audio->Music->setValue(0.7f);
    int saves = h.log().count("Saved dataGame");
    press("optionsOff");
    EXPECT_FLOAT_EQ(record().volumeSounds, 0.4f);
    EXPECT_FLOAT_EQ(record().volumeMusics, 0.7f);
    EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
}

TEST_F(Panels, TheBriefingShowsItsLinesThenBlinksGoReady) {
    manager().missionPlayer = 4;
    double t0 = h.time().time();
    press("play");
    EXPECT_EQ(text("Canvas/MissionPanel/Wave"), "MISSION 5");
    EXPECT_FALSE(button("Canvas/HUD/Pause").interactable);
    EXPECT_FALSE(goReady());
    struct Line {
        double at;
        const char* text;
    };
    const Line lines[] = {{0.95, "CAPTAIN EQUIPS THE SPACECRAFT!"},
                          {1.9, "READY FOR THE NEW BATTLE?"},
                          {2.85, "WE MEET AGAIN AT THE BASE!"}};
    std::string before = text("Canvas/MissionPanel/Message");
    for (const Line& l : lines) {
        stepTo(t0, l.at - 0.05);
        EXPECT_EQ(text("Canvas/MissionPanel/Message"), before) << "before " << l.at;
        stepTo(t0, l.at + 0.05);
        EXPECT_EQ(text("Canvas/MissionPanel/Message"), l.text);
        before = l.text;
    }
    // Eight blink steps of 0.12 s (a wait ends on a frame: 8 frames each), alpha 0 on the even ones; then
    // GO is ready.
    auto& goImage = *at("Canvas/MissionPanel/ButtonGo")->getComponent<engine::ui::Image>();
    EXPECT_FLOAT_EQ(goImage.color.a, 0);
    stepTo(t0, 2.85 + 0.96 - 0.05);
    EXPECT_FALSE(goReady());
    stepTo(t0, 2.85 + 8 * 8 / 60.0 + 0.05);
    EXPECT_TRUE(goReady());
    EXPECT_FLOAT_EQ(goImage.color.a, 1);

    button("Canvas/MissionPanel/ButtonGo").click();
    h.frames(1);
    // The mission script takes GO in the frame after the tap: the flag is consumed, the mission start runs.
    EXPECT_FALSE(manager()._onPlay);
    EXPECT_TRUE(game::Level::instance->isRoutineRunning("StartLevel"));
    EXPECT_EQ(manager().stateAnim, State::BREAK);
    EXPECT_FALSE(shown("Canvas/MissionPanel"));
    EXPECT_TRUE(button("Canvas/HUD/Pause").interactable);
}

TEST_F(Panels, TheBriefingSlidesAwayForTheStoresAndComesBackWithItsLinesFromTheTop) {
    auto x = [this] { return at("Canvas/MissionPanel")->getComponent<engine::ui::Rect>()->position.x; };
    press("play");
    play(3);
    EXPECT_EQ(text("Canvas/MissionPanel/Message"), "WE MEET AGAIN AT THE BASE!");
    float inView = x();

    press("missionStore");
    play(0.5);
    EXPECT_TRUE(manager().missionPanelOut());
    EXPECT_LE(x(), inView - 1080) << "slid clear of the screen";
    EXPECT_TRUE(shown("Canvas/StorePanel"));

    double t0 = h.time().time();
    press("storeOff_start");
    play(0.5);
    EXPECT_FALSE(manager().missionPanelOut());
    EXPECT_FLOAT_EQ(x(), inView);
    EXPECT_FALSE(shown("Canvas/StorePanel"));
    EXPECT_FALSE(goReady());
    stepTo(t0, 1.0);
    EXPECT_EQ(text("Canvas/MissionPanel/Message"), "CAPTAIN EQUIPS THE SPACECRAFT!");

    press("storeCoinsMission");
    EXPECT_TRUE(manager().missionPanelOut());
    EXPECT_TRUE(shown("Canvas/PanelStoreCoinsLevel"));
    press("storeCoinsOff");
    EXPECT_FALSE(manager().missionPanelOut());
    EXPECT_FALSE(shown("Canvas/PanelStoreCoinsLevel"));
    EXPECT_TRUE(shown("Canvas/MissionPanel"));

    press("missionBack");
    EXPECT_TRUE(manager().missionPanelOut());
    EXPECT_TRUE(shown("Canvas/StartMenu"));
    EXPECT_TRUE(button("Canvas/HUD/Pause").interactable);
}

TEST_F(Panels, TheCoinStoreReturnsToWhereItWasOpenedFrom) {
    press("storeOn_start");
    press("storeCoinsOn");
    EXPECT_FALSE(shown("Canvas/StorePanel"));
    EXPECT_TRUE(shown("Canvas/PanelStoreCoinsLevel"));
    at("Canvas/PopUpCoinsLow")->setActive(true);
    press("storeCoinsOff");
    EXPECT_TRUE(shown("Canvas/StorePanel"));
    EXPECT_FALSE(shown("Canvas/PanelStoreCoinsLevel"));
    EXPECT_FALSE(shown("Canvas/PopUpCoinsLow"));

    // The low-coins pop-up's button goes where the coin store last pointed: after the briefing's own coin
    // button, it slides the briefing away and leaves the store where it is.
    press("storeOff_start");
    press("play");
    press("storeCoinsMission");
    press("storeCoinsOff");
    press("missionStore");
    press("storeCoinsPopupLow");
    EXPECT_TRUE(shown("Canvas/StorePanel"));
    EXPECT_TRUE(shown("Canvas/PanelStoreCoinsLevel"));
    EXPECT_TRUE(manager().missionPanelOut());
}

TEST_F(Panels, PausingHidesTheBarsAndResumingGivesTheShipFiveSecondsWithoutItsCollider) {
    press("play");
    press("closePopupMission");
    auto* collider = manager().player->getComponent<engine::PolygonCollider>();
    ASSERT_TRUE(collider);
    // The ship in play, as the mission start shows it, past its own respawn invulnerability.
    manager().ActivePlayer();
    play(game::ManagerGeneraly::kInvulnerableSeconds + 0.1);
    ASSERT_TRUE(collider->enabled());
    struct Fight {
        bool miniBoss, boss;
        bool bossBarHidden;
    };
    // A mini-boss whose music has started has its flag cleared already: its bar stays during the pause.
    for (Fight f : {Fight{true, false, true}, Fight{false, false, false}, Fight{false, true, true}}) {
        at("Canvas/HealthPlayerDisplay")->setActive(true);
        at("Canvas/HealthBossDisplay")->setActive(true);
        manager().miniBossActive = f.miniBoss;
        manager().bossActive = f.boss;
        press("pauseButton");
        EXPECT_FALSE(shown("Canvas/HealthPlayerDisplay"));
        EXPECT_EQ(shown("Canvas/HealthBossDisplay"), !f.bossBarHidden) << f.miniBoss << f.boss;
        press("restartButton");
        EXPECT_TRUE(shown("Canvas/HealthPlayerDisplay"));
        EXPECT_TRUE(shown("Canvas/HealthBossDisplay"));
        EXPECT_FALSE(collider->enabled());
        play(4.9);
        EXPECT_FALSE(collider->enabled());
        play(0.2);
        EXPECT_TRUE(collider->enabled());
    }
}

TEST_F(Panels, TheBackKeyOpensTheExitPanelAndUnknownButtonsDoNothing) {
    press("no such button");
    EXPECT_EQ(manager().stateAnim, State::INITIAL);
    engine::InputEvent back;
    back.kind = engine::InputEvent::Kind::Key;
    h.world().input().queue(back);
    h.frames(2);
    EXPECT_TRUE(shown("Canvas/PanelExitGame"));
    EXPECT_FLOAT_EQ(timeScale(), 0);
}

TEST_F(Panels, QuittingFromTheExitPanelWaitsForTheSave) {
    press("exitPanel");
    manager().coins = 4321;
    // Some save still on its way: the quit must wait for it.
    engine::application::beginPendingWork();
    press("exitGameOn");
    EXPECT_FALSE(shown("Canvas/PanelExitGame"));
    EXPECT_EQ(record().coinsCount, 4321);
    h.frames(30);
    EXPECT_FALSE(engine::application::quitRequested());
    engine::application::endPendingWork();
    ASSERT_TRUE(stepUntil([] { return engine::application::quitRequested(); }));
    // What was saved is in the store.
    auto load = wait(online().cloudSave().load({"DataGame"}));
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.value().at("DataGame").at("coinsData"), 4321);
}

// The headless runner with a script that taps the start menu's buttons, as `zentharo --input FILE` runs it.
TEST(StartMenuScript, TapsReachTheBriefingAndThePlayState) {
    auto data =
        std::filesystem::temp_directory_path() / ("zentharo-start-menu-" + std::to_string(::getpid()));
    engine::RunOptions o = test::scriptedRun("start_menu.json", data);
    o.seconds = 9;
    engine::GameSetup setup = game::gameSetup();
    engine::log::setEcho(false);
    {
        engine::Session s(o, setup);
        auto label = [&s](const std::string& path) {
            for (const auto& e : nlohmann::json::parse(s.dumpUi()))
                if (e["path"] == path) return e["text"].get<std::string>();
            return std::string("<not shown>");
        };
        auto runTo = [&s](double t) {
            while (s.world().time().frameCount() < static_cast<std::uint64_t>(t * 60) && s.step()) {
            }
        };
        // Store, options and info, each opened and closed; then the briefing and GO.
        runTo(0.75);
        EXPECT_EQ(label("Canvas/StorePanel/Title"), "STORE");
        runTo(1.75);
        EXPECT_EQ(label("Canvas/OptionsMenu/Title"), "OPTIONS");
        EXPECT_FLOAT_EQ(s.world().time().timeScale(), 0);
        runTo(2.75);
        EXPECT_EQ(label("Canvas/InfoPanel/Title"), "INFO");
        EXPECT_FLOAT_EQ(s.world().time().timeScale(), 1);
        runTo(3.25);
        EXPECT_EQ(label("Canvas/StartMenu/Title"), "ZENTHARO");
        runTo(7.5);
        EXPECT_EQ(label("Canvas/MissionPanel/Wave"), "MISSION 1");
        EXPECT_EQ(label("Canvas/MissionPanel/Message"), "WE MEET AGAIN AT THE BASE!");
        EXPECT_EQ(label("Canvas/StartMenu/Title"), "<not shown>");
        while (s.step()) {
        }
        auto& m = *game::ManagerGeneraly::instance;
        EXPECT_FALSE(m._onPlay) << "taken by the mission script";
        EXPECT_TRUE(game::Level::instance->isRoutineRunning("StartLevel")) << "GO started the mission";
        EXPECT_EQ(label("Canvas/MissionPanel/Wave"), "<not shown>");
        EXPECT_EQ(label("Canvas/HUD/Score"), "0");
        EXPECT_FLOAT_EQ(s.world().time().timeScale(), 1);
    }
    std::filesystem::remove_all(data);
}

}  // namespace
