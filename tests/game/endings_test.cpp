// The mission end with its texts, count-up and payments, the triple-bonus ad that pays nothing, the world
// end and its unlock, the game over and its button, and the leaderboard panel opened by the collect.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/ShipHealth.h"
#include "game/frontend/Ads/RewardedAds.h"
#include "game/frontend/LeaderboardsManager.h"
#include "game/frontend/VantorAuthentication.h"
#include "tests/game/mission_shell_fixture.h"

namespace game {
// Stands in namespace game, outside the unnamed namespace, because a friend declaration in
// ManagerGeneraly could only name it there.
struct ManagerGeneralyAccess {
    static int bonus(const ManagerGeneraly& m) { return m.bonus; }
};
}  // namespace game

namespace {

using game::RewardedAds;

// The tests start the manager's ending routines by name, step the clock to the moments that
// matter, and read the outcome from the panels on the canvas, the manager and the saved record.
// Payments are compared with the coins held just before, since several endings can follow each
// other in one test.
class Endings : public test::MissionShellTest {
protected:
    // Runs frames until the clock stands s seconds after from. The 1e-6 keeps a sum of frame times
    // that falls a hair short from costing an extra frame. The guard allows s * 60 + 10 frames, so
    // 130 for two seconds; it counts from the whole of s, even when part of that time has already
    // run.
    void stepTo(double from, double s) {
        // Bounded: a stopped clock ends the stepping.
        for (int guard = static_cast<int>(s * 60) + 10; guard > 0 && h.time().time() < from + s - 1e-6;
             --guard)
            h.frames(1);
    }
    // From the start of MissionEnd until both buttons are ready; the bonus figures shown on the way.
    std::vector<std::string> endMission(int score) {
        // The score has to be set before the routine starts, because the bonus is worked out from
        // it.
        manager().score = score;
        double t0 = h.time().time();
        manager().startRoutine("MissionEnd");
        std::vector<std::string> figures;
        // Ten seconds cover the whole sequence. A figure is noted only when it differs from the
        // one before, so one that stays up for many frames appears once. The first entries may be
        // an empty text or what an earlier ending left behind.
        while (h.time().time() < t0 + 10) {
            h.frames(1);
            std::string f = text("Canvas/EndMissionPopup/Bonus");
            if (figures.empty() || figures.back() != f) figures.push_back(f);
        }
        return figures;
    }
    bool ready(const char* path) { return button(path).interactable; }
    // The mission-end panel's video, watched to its end: three times the bonus.
    void tripleBonusPays();
};

// The panel stays hidden at first and then changes once a second from the third second on. Both
// buttons stay locked through the last line checked, while the bonus is still being counted.
TEST_F(Endings, TheMissionEndShowsItsLinesAtTheirTimes) {
    manager().score = 500;
    double t0 = h.time().time();
    game::OnOffPlayer::onOff->enablePlayer = false;  // as the fly-out leaves it
    manager().startRoutine("MissionEnd");
    h.frames(1);
    EXPECT_FALSE(manager().player->activeSelf());
    EXPECT_FALSE(shown("Canvas/EndMissionPopup"));
    struct Line {
        double at;
        const char* text;
        const char* bonus;
    };
    const Line lines[] = {{3, "VICTORY!!", ""},
                          {4, "MISSION COMPLETED!", ""},
                          {5, "RETURN TO THE BASE", ""},
                          {6, "RETURN TO THE BASE", "BONUS: 0 COINS"},
                          {7, "RETURN TO THE BASE", "BONUS: 100 COINS"}};
    for (const Line& l : lines) {
        // The extra 0.02 s is a little more than one frame (1/60 s), so a line due on the full
        // second has had a frame to appear.
        stepTo(t0, l.at + 0.02);
        EXPECT_TRUE(shown("Canvas/EndMissionPopup"));
        EXPECT_EQ(text("Canvas/EndMissionPopup/Text"), l.text) << l.at;
        EXPECT_EQ(text("Canvas/EndMissionPopup/Bonus"), l.bonus) << l.at;
        EXPECT_FALSE(ready("Canvas/EndMissionPopup/ButtonCollect")) << l.at;
        EXPECT_FALSE(ready("Canvas/EndMissionPopup/ButtonAds")) << l.at;
    }
    // A tenth of the score: 500 / 10 = 50. The panel shows 100 at this point because the count
    // moves in steps of 100, so the figure on show can be above what is paid.
    EXPECT_EQ(game::ManagerGeneralyAccess::bonus(manager()), 50);
    EXPECT_TRUE(game::OnOffPlayer::onOff->enablePlayer);
    EXPECT_EQ(manager()._audioSourceSoundEffect->clip.name(), "coin_count");
}

// The figures are those shown after the zero. A score of 2500 gives a bonus of 250, counted as
// 100, 200, 300. A score of 9 gives 0 by whole-number division, yet the count still shows one step
// of 100 while nothing is paid.
struct BonusCase {
    int score;
    std::vector<std::string> figures;
    int single, tripled;
};

TEST_F(Endings, TheBonusCountsUpInHundredsAndIsPaidOnce) {
    for (const BonusCase& c :
         {BonusCase{2500, {"BONUS: 100 COINS", "BONUS: 200 COINS", "BONUS: 300 COINS"}, 250, 750},
          BonusCase{9, {"BONUS: 100 COINS"}, 0, 0}}) {
        std::vector<std::string> figures = endMission(c.score);
        // Everything up to the zero is dropped: the empty text before the count, or a figure from
        // the case before.
        auto zero = std::find(figures.begin(), figures.end(), "BONUS: 0 COINS");
        ASSERT_NE(zero, figures.end());
        std::vector<std::string> counted(zero + 1, figures.end());
        EXPECT_EQ(counted, c.figures) << c.score;
        EXPECT_TRUE(ready("Canvas/EndMissionPopup/ButtonCollect"));
        EXPECT_TRUE(ready("Canvas/EndMissionPopup/ButtonAds"));
        // Coins carry over from one case to the next, so the payment is measured from here.
        int coins = manager().coins;
        button("Canvas/EndMissionPopup/ButtonCollect").click();
        EXPECT_EQ(manager().coins, coins + c.single) << c.score;
        EXPECT_EQ(record().coinsCount, manager().coins);
        EXPECT_EQ(text("Canvas/HUD/Coins"), std::to_string(manager().coins));
        // Collecting sets the bonus text back to zero, closes the panel and brings the start menu
        // up within the same click; only the menu music needs time.
        EXPECT_EQ(text("Canvas/EndMissionPopup/Bonus"), "BONUS: 0 COINS");
        EXPECT_FALSE(shown("Canvas/EndMissionPopup"));
        EXPECT_TRUE(shown("Canvas/StartMenu"));
        play(0.6);
        EXPECT_EQ(musicClip(), "menu_theme");
        EXPECT_TRUE(music().isPlaying());
    }
}

TEST_F(Endings, TheAdTriplesTheBonusWithoutOpeningTheLeaderboard) {
    // The reward and the closing of the video can be reported in either order, and both must lead
    // to the same payment and the same screens.
    for (const char* order : {"order=rewarded-first", "order=closed-first"}) {
        SCOPED_TRACE(order);
        adSettings(order);
        tripleBonusPays();
        // The next round needs another video loaded, or it would fail on its first check. A failed
        // ASSERT inside the helper leaves only the helper, so the loop itself goes on.
        ASSERT_TRUE(stepUntil([&] { return ads().rewardedVideo().isAvailable(); }, 30));
    }
}

void Endings::tripleBonusPays() {
    endMission(2500);
    int coins = manager().coins;
    ASSERT_TRUE(ads().rewardedVideo().isAvailable());
    button("Canvas/EndMissionPopup/ButtonAds").click();
    EXPECT_FALSE(shown("Canvas/EndMissionPopup"));
    // The state marks the running video as the bonus one, and goes back to NONE only some time
    // after the payment, which is why it is read again after 1.1 s.
    EXPECT_EQ(RewardedAds::Instance->stateAds, RewardedAds::StateAds::BONUS_COINS);
    ASSERT_TRUE(stepUntil([&] { return manager().coins != coins; }, 20));
    // Three times the single bonus: 2500 / 10 = 250, and 250 * 3 = 750.
    EXPECT_EQ(manager().coins, coins + 750);
    EXPECT_TRUE(shown("Canvas/StartMenu"));
    EXPECT_TRUE(ready("Canvas/EndMissionPopup/ButtonCollect"));
    EXPECT_TRUE(ready("Canvas/EndMissionPopup/ButtonAds"));
    // With this flag down the leaderboard is not due to open, which the last check confirms once
    // the menu music is on.
    EXPECT_FALSE(manager().endMissionForLeaderbords);
    play(1.1);
    EXPECT_EQ(RewardedAds::Instance->stateAds, RewardedAds::StateAds::NONE);
    EXPECT_EQ(musicClip(), "menu_theme");
    EXPECT_FALSE(shown("Canvas/LeaderboardPanel"));
}

// The ad service set to end the triple-bonus video without its reward.
class TripleBonusUnpaid : public Endings, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The settings go in before the base SetUp, so that they already hold while the game is
        // being set up.
        adSettings(GetParam());
        Endings::SetUp();
    }
};

// However the video fails, the player must lose nothing: the panel comes back with both buttons
// ready, the clock runs at normal speed, and the collect still pays 2500 / 10 = 250.
TEST_P(TripleBonusUnpaid, BringsTheMissionEndPanelBackWithTheSingleBonus) {
    endMission(2500);
    int coins = manager().coins;
    button("Canvas/EndMissionPopup/ButtonAds").click();
    ASSERT_TRUE(stepUntil([&] { return shown("Canvas/EndMissionPopup"); }, 90));
    play(0.5);
    EXPECT_EQ(RewardedAds::Instance->stateAds, RewardedAds::StateAds::NONE);
    EXPECT_TRUE(ready("Canvas/EndMissionPopup/ButtonCollect"));
    EXPECT_TRUE(ready("Canvas/EndMissionPopup/ButtonAds"));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_EQ(manager().coins, coins) << "nothing paid by the ad";
    button("Canvas/EndMissionPopup/ButtonCollect").click();
    EXPECT_EQ(manager().coins, coins + 250);
    EXPECT_TRUE(shown("Canvas/StartMenu"));
}

// Each string makes a separate run of the test with a fresh fixture, which hands it to the ad
// service through GetParam.
INSTANTIATE_TEST_SUITE_P(NoVideo, TripleBonusUnpaid,
                         ::testing::Values("fill=never", "show-error=broken", "reward=no"));

// The number of active worlds is also the index of the next one, as the list counts from 0: with
// one active, entry 1 is next.
struct WorldCase {
    int worldsActive;
    bool nextUnlockedBefore;
    bool nextUnlockedAfter;
};

TEST_F(Endings, TheWorldEndUnlocksTheNextWorldAndReturnsToTheWorlds) {
    // The three cases are a locked next world that opens, a next world already open that stays so,
    // and all ten worlds active. In the last there is no entry 10 to unlock, so every access to
    // the list by this index is guarded.
    for (WorldCase c : {WorldCase{1, false, true}, WorldCase{3, true, true}, WorldCase{10, false, false}}) {
        reenterWorld([c](game::GameManagerGlobal& g) {
            g.worldsActiveCount = c.worldsActive;
            // Only the first world starts open, plus the next one where the case says so, which
            // lets the count of open worlds below show whether any other was touched.
            g.worlds.assign(10, false);
            g.worlds[0] = true;
            if (c.worldsActive < 10)
                g.worlds[static_cast<std::size_t>(c.worldsActive)] = c.nextUnlockedBefore;
            g.levelWorld[0] = 10;
        });
        manager().score = 1000;
        manager().coins = 5;
        double t0 = h.time().time();
        manager().startRoutine("SaveDeadBoss");
        // Checked before a frame runs: the routine's first part is carried out by startRoutine
        // itself.
        EXPECT_EQ(manager().challengeWorld, 1);
        stepTo(t0, 3.02);
        EXPECT_TRUE(shown("Canvas/PopUpEndWorld"));
        EXPECT_EQ(text("Canvas/PopUpEndWorld/Text"), "VICTORY!!");
        EXPECT_EQ(text("Canvas/PopUpEndWorld/Bonus"), "BONUS: 100 COINS");
        EXPECT_FALSE(button("Canvas/PopUpEndWorld/ButtonCollect").interactable);
        stepTo(t0, 4.02);
        EXPECT_EQ(text("Canvas/PopUpEndWorld/Text"), "FREE WORLD CAPTAIN!");
        stepTo(t0, 5.02);
        // The record is read here, before the collect button is usable: the unlock is saved by the
        // routine and does not wait for the click.
        std::vector<bool> worlds = record().worlds;
        if (c.worldsActive < 10) {
            EXPECT_EQ(worlds[static_cast<std::size_t>(c.worldsActive)], c.nextUnlockedAfter);
        }
        // The first world and, in the first two cases, the next one make 2; with all ten active
        // the count stays at 1.
        EXPECT_EQ(std::count(worlds.begin(), worlds.end(), true),
                  1 + (c.worldsActive < 10 && c.nextUnlockedAfter))
            << c.worldsActive;
        EXPECT_EQ(record().levelWorld[0], 1) << "stored as 1, not 0";
        stepTo(t0, 6.5);
        ASSERT_TRUE(button("Canvas/PopUpEndWorld/ButtonCollect").interactable);
        button("Canvas/PopUpEndWorld/ButtonCollect").click();
        button("Canvas/PopUpEndWorld/ButtonCollect").click();  // twice in one frame: paid once
        // The 5 coins held before plus a bonus of 1000 / 10 = 100. A second payment would give
        // 205.
        EXPECT_EQ(record().coinsCount, 105);
        h.frames(1);
        EXPECT_EQ(h.world().sceneName(), "Worlds");
    }
}

// The first two numbers are the stored count for the world and the count at which its boss comes.
// With 3 of 10 the loss leaves 3; with 10 of 10 it happened during the boss, and the stored count
// drops to 9.
struct LostGame {
    int cleared, numChallenges;
    int storedAfter;
};

TEST_F(Endings, TheGameOverStopsTheGameAndItsButtonLowersTheCountOnlyDuringTheBoss) {
    for (LostGame c : {LostGame{3, 10, 3}, LostGame{10, 10, 9}}) {
        reenterWorld([c](game::GameManagerGlobal& g) { g.levelWorld[0] = c.cleared; });
        manager().numChallenges = c.numChallenges;
        // Brings the game to a running mission with music, since the silence checked below would
        // prove nothing if no music had been playing.
        press("play");
        press("closePopupMission");
        manager().MusicBkIntro();
        play(1);
        ASSERT_TRUE(music().isPlaying());
        double t0 = h.time().time();
        // Earlier steps have saved too, so the save of the game over is seen as a rise of one in
        // the log. The steps to 1.9 s and 2.05 s place it at about two seconds.
        int saves = h.log().count("Saved dataGame");
        manager().startRoutine("GameOver");
        EXPECT_FALSE(music().isPlaying());
        stepTo(t0, 1.9);
        EXPECT_EQ(h.log().count("Saved dataGame"), saves);
        stepTo(t0, 2.05);
        EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
        EXPECT_EQ(manager()._audioSourceSoundEffect->clip.name(), "game_over");
        EXPECT_FALSE(shown("Canvas/GameOver"));
        // The clock never reaches 3.05 s, so it is the guard in stepTo that ends this call.
        stepTo(t0, 3.05);  // the clock stops at 3 s
        EXPECT_TRUE(shown("Canvas/GameOver"));
        EXPECT_EQ(text("Canvas/GameOver/Text"), "DEFEATED CAPTAIN!");
        EXPECT_FLOAT_EQ(timeScale(), 0);
        // The exit panel over the game over leaves the game stopped when it closes.
        press("exitPanel");
        press("exitGameBack");
        EXPECT_FLOAT_EQ(timeScale(), 0);

        button("Canvas/GameOver/ButtonWorlds").click();
        button("Canvas/GameOver/ButtonWorlds").click();  // twice in one frame: counted once
        // Compared with the record straight after the clicks: 10 becomes 9, where counting both
        // clicks would give 8.
        EXPECT_EQ(record().levelWorld[0], c.storedAfter) << c.cleared;
        h.frames(1);
        EXPECT_EQ(h.world().sceneName(), "Worlds");
        EXPECT_FLOAT_EQ(timeScale(), 1) << "the worlds screen does not start stopped";
    }
}

TEST_F(Endings, TheBackButtonSavesAndLeaves) {
    manager().coins = 77;
    button("Canvas/StartMenu/ButtonWorlds").click();
    // The coins are in the record at once, while the change of scene waits for the next frame.
    EXPECT_EQ(record().coinsCount, 77);
    h.frames(1);
    EXPECT_EQ(h.world().sceneName(), "Worlds");
}

TEST_F(Endings, CollectingTheBonusOpensTheLeaderboardWithTheRowsTiersAndThePlayersRow) {
    auto& auth = online().auth();
    // Signing out with true drops the old identity, so each call makes a new player with one
    // score. The last call's player stays signed in and is the one the rest of the test follows.
    auto scoreAs = [&](double score) {
        auth.signOut(true);
        ASSERT_TRUE(wait(auth.signInAnonymously()).ok());
        ASSERT_TRUE(wait(online().leaderboards().addScore("Leaderboard_Worlds_Zentharo", score)).ok());
    };
    scoreAs(45);  // "General"
    scoreAs(-1);  // below every tier
    scoreAs(0);   // the player of this run
    // The flag is up for this one call, which adds a point to the player's 0.
    game::VantorAuthentication::isInitializeVantorServices = true;
    manager().AddValueLeaderboards();  // a cleared mission: 1 point, "Captain"
    game::VantorAuthentication::isInitializeVantorServices = false;
    std::string me = wait(auth.getPlayerName(true)).value();
    // The point travels to the service on its own, so the test waits until it reads back as 1;
    // opening the board earlier could show the old score.
    ASSERT_TRUE(stepUntil([&] {
        auto t = online().leaderboards().getPlayerScore("Leaderboard_Worlds_Zentharo");
        return wait(t).ok() && t.value() && t.value()->score == 1;
    }));

    endMission(300);
    button("Canvas/EndMissionPopup/ButtonCollect").click();
    ASSERT_TRUE(stepUntil([&] { return shown("Canvas/LeaderboardPanel"); }));
    // Opening the panel uses the flag up, so it does not open again by itself.
    EXPECT_FALSE(manager().endMissionForLeaderbords);
    engine::Object* content = at("Canvas/LeaderboardPanel/Scroll/Content");
    ASSERT_EQ(content->childCount(), 3);
    struct Row {
        const char* score;
        const char* badge;
        bool mine;
    };
    // Rows run from the highest score to the lowest, and the player's new point puts that row in
    // the middle.
    const Row rows[] = {
        {"45", "badge_general", false}, {"1", "badge_captain", true}, {"-1", "badge_none", false}};
    for (int i = 0; i < 3; ++i) {
        // A row's children are, in order, the name, the score and the badge. Both the name and the
        // highlight colour are checked on every row, so a highlight on someone else's row fails
        // too.
        engine::Object* row = content->child(i);
        EXPECT_EQ(row->child(1)->getComponent<engine::ui::Label>()->text, rows[i].score);
        EXPECT_EQ(row->child(2)->getComponent<engine::ui::Image>()->sprite, rows[i].badge);
        auto* name = row->child(0)->getComponent<engine::ui::Label>();
        EXPECT_EQ(name->text == me, rows[i].mine);
        EXPECT_EQ(name->color == game::LeaderboardsManager::kHighlight, rows[i].mine) << i;
    }
    // The player's row is the second of three, halfway down the list, and the scroll stands at
    // half.
    EXPECT_FLOAT_EQ(
        at("Canvas/LeaderboardPanel/Scroll")->getComponent<engine::ui::ScrollView>()->verticalPosition(),
        0.5f);

    // A second collect builds a fresh set of rows.
    auto& board = *at("Canvas/LeaderboardsManager")->getComponent<game::LeaderboardsManager>();
    // Asked for again while the panel is still open: three rows afterwards, not six, show that the
    // old set was removed. The extra frame after the routine lets the removed rows leave the list.
    manager().EndMissionPanel();
    h.frames(1);
    ASSERT_TRUE(board.isRoutineRunning("UpdateLeaderboard"));
    ASSERT_TRUE(stepUntil([&] { return !board.isRoutineRunning("UpdateLeaderboard"); }));
    h.frames(1);
    EXPECT_EQ(content->childCount(), 3);
    EXPECT_TRUE(shown("Canvas/LeaderboardPanel"));
    button("Canvas/LeaderboardPanel/ButtonClose").click();
    h.frames(1);
    EXPECT_FALSE(shown("Canvas/LeaderboardPanel"));
    EXPECT_EQ(content->childCount(), 0);

    // Closed while the scores are on their way: it stays closed and empty.
    manager().EndMissionPanel();
    h.frames(1);
    button("Canvas/LeaderboardPanel/ButtonClose").click();
    // This request is sent after the panel's own, and its answer plus another half second gives
    // the panel's late scores time to arrive and wrongly fill or reopen it.
    engine::services::Task<engine::services::ScoresPage> later =
        online().leaderboards().getScores("Leaderboard_Worlds_Zentharo");
    ASSERT_TRUE(stepUntil([&] { return later.done(); }));
    play(0.5);
    EXPECT_FALSE(shown("Canvas/LeaderboardPanel"));
    EXPECT_EQ(content->childCount(), 0);
}

// A whole number loses its decimal point, a fraction keeps just the digits it needs, and a minus
// sign is kept.
TEST(LeaderboardScores, AreWrittenInTheirShortestForm) {
    EXPECT_EQ(game::LeaderboardsManager::scoreText(12.0), "12");
    EXPECT_EQ(game::LeaderboardsManager::scoreText(12.5), "12.5");
    EXPECT_EQ(game::LeaderboardsManager::scoreText(-1), "-1");
}

}  // namespace
