// The rewarded-video layer of a world scene: the store's ad buttons with their rewards, cooldown bars and
// notices, the extra-life offer, and the one wrapper of the run.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "game/core/Player_Script.h"
#include "game/frontend/Ads/AdsInitializer.h"
#include "game/frontend/Ads/BannerAds.h"
#include "game/frontend/Ads/InterstitialAds.h"
#include "game/frontend/Ads/LevelAdsManager.h"
#include "game/frontend/Ads/LifePlusAdsVantor.h"
#include "game/frontend/Ads/RewardedAds.h"
#include "game/frontend/Ads/TimerActiveButtonAds.h"
#include "tests/game/mission_shell_fixture.h"

namespace {

using game::RewardedAds;
using State = RewardedAds::StateAds;

// Each row path ends in a slash so that a child's name can be appended, as in row + "Bar/Fill".
const std::string kMissiles = "Canvas/StorePanel/StoreScroll/Content/AdMissiles/";
const std::string kMagnets = "Canvas/StorePanel/StoreScroll/Content/AdMagnets/";
const std::string kShields = "Canvas/StorePanel/StoreScroll/Content/AdShields/";

// Starts each test with the store open and the menu theme playing, so a test can see a video pause
// the music and the music come back.
class AdStore : public test::MissionShellTest {
protected:
    void SetUp() override {
        MissionShellTest::SetUp();
        play(0.6);  // the menu theme is on
        press("storeOn_start");
    }
    State pending() { return RewardedAds::Instance->stateAds; }
    engine::ui::Button& watch(const std::string& row) { return button(row + "Watch"); }
    std::string caption(const std::string& row) { return text(row + "Watch/Text"); }
    // Gives an empty string while the panel is hidden, so one comparison checks both the text and
    // whether it is shown.
    std::string notice() {
        return shown("Canvas/NotificationPanel") ? text("Canvas/NotificationPanel/Text") : "";
    }
};

TEST_F(AdStore, AWatchedVideoPaysTheMissilesThenTheButtonWaitsForItsCooldown) {
    manager().missili = 0;
    ASSERT_TRUE(music().isPlaying());
    watch(kMissiles).click();
    EXPECT_FALSE(watch(kMissiles).interactable);
    EXPECT_EQ(pending(), State::MISSILI_STORE);
    EXPECT_FALSE(music().isPlaying()) << "paused for the video";
    // The press locks the button, notes the pending reward and pauses the music at once; the video
    // opens, and stops time, by the next frame.
    h.frames(1);
    EXPECT_FLOAT_EQ(timeScale(), 0) << "the video is open";
    ASSERT_TRUE(stepUntil([&] { return manager().missili == 9; }, 10));
    EXPECT_EQ(record().missiliCount, 9);
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(game::TimerActiveButtonAds::instance->_timerOnMissle);
    play(0.25);
    EXPECT_EQ(caption(kMissiles), "Wait....");
    EXPECT_TRUE(shown(kMissiles + "Bar"));
    EXPECT_FALSE(watch(kMissiles).enabled());
    EXPECT_GT(fill(kMissiles + "Bar/Fill"), 0);
    EXPECT_EQ(pending(), State::NONE);
    EXPECT_TRUE(h.log().contains("RICOMPENSA ELARGITA: 9 MISSILI ADD"));
    // 3334 physics steps of cooldown: 66.68 s of play.
    play(66);
    // 0.25 s and 66 s make 66.25 s since the reward, just short of 66.68 s, so the button still
    // waits. One second more makes 67.25 s and it is back.
    EXPECT_EQ(caption(kMissiles), "Wait....");
    play(1);
    EXPECT_EQ(caption(kMissiles), "WATCH ADS");
    EXPECT_FALSE(shown(kMissiles + "Bar"));
    EXPECT_TRUE(watch(kMissiles).enabled());
    EXPECT_TRUE(watch(kMissiles).interactable);
}

TEST_F(AdStore, OfflineOnlyTheNoticeAndAPressAgainRestartsIt) {
    online().setOffline(true);
    watch(kShields).click();
    EXPECT_EQ(notice(), "You are offline! Check your connection.");
    // A press refused for being offline leaves no reward pending and the button usable, which is
    // what allows the second press below.
    EXPECT_EQ(pending(), State::NONE);
    EXPECT_TRUE(watch(kShields).interactable);
    play(2);
    // The notice lasts about 3 s and this press comes 2 s into it. It still shows 4 s after the
    // first press, so its time was started afresh; 3.1 s after the second press it is gone.
    watch(kShields).click();
    play(2);
    EXPECT_EQ(notice(), "You are offline! Check your connection.");
    play(1.1);
    EXPECT_EQ(notice(), "");
    online().setOffline(false);
}

TEST_F(AdStore, OpeningTheStoreShowsOnlyTheCooldownsThatRun) {
    press("storeOff_start");
    auto& cooldowns = *game::TimerActiveButtonAds::instance;
    // The cooldown is set by hand while the store is closed, so the opening has to bring the row
    // in line with it.
    cooldowns._timerOnMagnete = true;
    cooldowns.countTimeMagnete = 0.5f;
    press("storeOn_start");
    EXPECT_EQ(caption(kMagnets), "Wait....");
    // The counter is also the bar's fill: 0.5 shows as a half-full bar.
    EXPECT_NEAR(fill(kMagnets + "Bar/Fill"), 0.5f, 0.01f);
    for (const std::string& row : {kMissiles, kShields}) {
        EXPECT_EQ(caption(row), "WATCH ADS");
        EXPECT_FALSE(shown(row + "Bar"));
        EXPECT_TRUE(watch(row).interactable);
    }
    // The coins cooldown is shown when the coin store opens.
    cooldowns._timerOnCoins = true;
    cooldowns.countTimeCoins = 0.25f;
    press("storeCoinsOn");
    EXPECT_EQ(text("Canvas/PanelStoreCoinsLevel/CoinsScroll/Content/AdCoins/Watch/Text"), "Wait....");
}

// The ad service set to report a watched video's reward before or after its close.
class AdStoreOrder : public AdStore, public ::testing::WithParamInterface<const char*> {
protected:
    // The settings go in before the base SetUp starts the scene, so that they hold for the video
    // loaded at start as well.
    void SetUp() override {
        adSettings(GetParam());
        AdStore::SetUp();
    }
    // Waits for a loaded video and for running time. An open video holds the time scale at 0, and
    // a press made then would change nothing.
    void videoReady() {
        ASSERT_TRUE(stepUntil([&] { return ads().rewardedVideo().isAvailable() && timeScale() == 1; }, 60));
    }
};

// The presses are called on the manager instead of through the buttons, so the coins need not have
// their separate panel opened.
TEST_P(AdStoreOrder, EachStoreVideoPaysItsRewardOnce) {
    struct Case {
        const char* what;
        void (game::LevelAdsManager::*press)();
        int game::ManagerGeneraly::*counter;
        int reward;
    };
    using L = game::LevelAdsManager;
    using M = game::ManagerGeneraly;
    for (Case c : {Case{"missiles", &L::MissleClickRewardsAdsLevel, &M::missili, 9},
                   Case{"magnets", &L::MagneteClickRewardsAdsLevel, &M::magnete, 3},
                   Case{"shields", &L::ShieldClickRewardsAdsLevel, &M::shield, 3},
                   Case{"coins", &L::CoinsClickRewardsAdsLevel, &M::coins, 5000}}) {
        SCOPED_TRACE(c.what);
        videoReady();
        // The counters carry over, so each case compares with its own start: missiles go from n to
        // n + 9. A reward paid again on the close would give n + 18.
        int before = manager().*c.counter;
        (game::LevelAdsManager::instance.get()->*c.press)();
        play(1);
        EXPECT_EQ(manager().*c.counter, before + c.reward);
        EXPECT_EQ(pending(), State::NONE);
        EXPECT_TRUE(music().isPlaying());
        EXPECT_FLOAT_EQ(timeScale(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, AdStoreOrder,
                         ::testing::Values("order=rewarded-first", "order=closed-first"));

// With the missiles' video pending, a second row's button and a direct call to the wrapper both
// ask for another. Neither may replace the pending reward or open a second video.
TEST_F(AdStore, ASecondButtonWhileAVideoIsOnItsWayChangesNothing) {
    manager().missili = 0;
    manager().shield = 0;
    watch(kMissiles).click();
    watch(kShields).click();
    EXPECT_EQ(pending(), State::MISSILI_STORE);
    EXPECT_TRUE(watch(kShields).interactable);
    RewardedAds::Instance->ShowRewardedAd();  // asked again, as a second caller would
    play(1);
    EXPECT_EQ(manager().missili, 9);
    EXPECT_EQ(manager().shield, 0);
    // Counting the opened events tells one video from two, even if a second one had paid nothing.
    EXPECT_EQ(h.log().count("vantor-script: I got RewardedVideoOnAdOpenedEvent With AdInfo " +
                            engine::ads::AdInfo{}.description()),
              1);
}

// The ad service set so that the store's video pays nothing.
class AdStoreUnpaid : public AdStore, public ::testing::WithParamInterface<const char*> {
protected:
    // The order matters most for "fill=never": set after the scene's start, it would find a video
    // already loaded, and that one would pay.
    void SetUp() override {
        adSettings(GetParam());
        AdStore::SetUp();
    }
};

TEST_P(AdStoreUnpaid, TheButtonAndTheMusicComeBack) {
    manager().magnete = 0;
    watch(kMagnets).click();
    // The press locks the button, so its coming back marks the end of the attempt, whichever way
    // it failed.
    ASSERT_TRUE(stepUntil([&] { return watch(kMagnets).interactable; }, 60 * 4));
    EXPECT_EQ(pending(), State::NONE);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_EQ(manager().magnete, 0);
    EXPECT_FALSE(game::TimerActiveButtonAds::instance->_timerOnMagnete);
}

INSTANTIATE_TEST_SUITE_P(NoReward, AdStoreUnpaid,
                         ::testing::Values("fill=never", "show-error=broken", "reward=no"));

TEST_F(AdStore, NoVideoReadyShowsItsNoticeAndItsEndGivesTheButtonBack) {
    adSettings("fill=never");
    // Use up the video loaded at start, so the next request finds none.
    watch(kShields).click();
    ASSERT_TRUE(stepUntil([&] { return manager().shield > 0 && timeScale() == 1; }, 10));
    play(0.5);
    // Unlike the offline notice, this one keeps the button locked for as long as it shows: still
    // locked after 2.9 s, free after 3.1 s.
    watch(kMagnets).click();
    EXPECT_EQ(notice(), "Ad unavailable. Try again later");
    EXPECT_FALSE(watch(kMagnets).interactable);
    play(2.9);
    EXPECT_FALSE(watch(kMagnets).interactable);
    play(0.2);
    EXPECT_EQ(notice(), "");
    EXPECT_TRUE(watch(kMagnets).interactable);
    EXPECT_EQ(pending(), State::NONE);
}

// Puts the scene in the state after the last ship is lost, then starts the offer's routine by
// name. The times in these tests count from t0, taken just before that start.
class ExtraLife : public test::MissionShellTest {
protected:
    void SetUp() override {
        MissionShellTest::SetUp();
        manager().ActivePlayer();
        h.frames(1);
        manager().DisablePlayer();  // the ship was lost with no spare left
        manager().life = 0;
        t0 = h.time().time();
        offer().startRoutine("LifePlus");
    }
    game::LifePlusAdsVantor& offer() { return *game::LifePlusAdsVantor::instance; }
    game::Player_Script& ship() { return *game::Player_Script::singleton; }
    // s is a point in time counted from t0, not a further wait, so frame rounding does not add up
    // over several calls. The 1e-6 absorbs floating-point error, and guard ends the loop if the
    // clock stands still: for 3 s, after 190 frames.
    void stepTo(double s) {
        for (int guard = static_cast<int>(s * 60) + 10; guard > 0 && h.time().time() < t0 + s - 1e-6; --guard)
            h.frames(1);
    }
    // The routine starts some time before its panel is shown, so either sign counts; the panel
    // alone would miss the beginning.
    bool gameOverStarted() { return manager().isRoutineRunning("GameOver") || shown("Canvas/GameOver"); }
    std::string count() { return text("Canvas/PanelLifePlus/CountDown"); }
    double t0 = 0;
};

TEST_F(ExtraLife, TheCountdownRunsOutIntoTheGameOver) {
    stepTo(1.9);
    EXPECT_FALSE(shown("Canvas/PanelLifePlus"));
    stepTo(2.05);
    EXPECT_TRUE(shown("Canvas/PanelLifePlus"));
    EXPECT_FALSE(manager().isPausePlayMusic) << "the offer leaves the manager's flag alone";
    const char* counts[] = {"5", "4", "3", "2", "1", "0"};
    for (int i = 0; i < 6; ++i) {
        // The panel opens at 2 s and its number changes every 1.5 s. Each is read 0.05 s after the
        // change: 5 at 2.05 s, 4 at 3.55 s, 0 at 9.55 s.
        stepTo(2 + 1.5 * i + 0.05);
        EXPECT_EQ(count(), counts[i]) << i;
    }
    // The 0 stays for about one second instead of 1.5: the game over comes between 10.4 s and 10.6
    // s.
    stepTo(10.4);
    EXPECT_FALSE(gameOverStarted());
    stepTo(10.6);
    EXPECT_TRUE(gameOverStarted());
    EXPECT_FALSE(shown("Canvas/PanelLifePlus"));
    EXPECT_FALSE(manager().isPausePlayMusic);
    EXPECT_EQ(offer().timeExitGame, 0);
}

TEST_F(ExtraLife, AWatchedVideoBringsTheShipBack) {
    stepTo(9.6);  // the panel shows 0: accepting now still counts
    button("Canvas/PanelLifePlus/ButtonYes").click();
    EXPECT_FALSE(ship().lifePlus);
    ASSERT_TRUE(stepUntil([&] { return manager().player->activeSelf(); }, 120));
    EXPECT_FALSE(shown("Canvas/PanelLifePlus"));
    // The reward brings the ship back but adds no spare life.
    EXPECT_EQ(manager().life, 0);
    // Less than a second of the countdown was left at the press, so three more seconds show that
    // accepting stopped it.
    play(3);
    EXPECT_FALSE(gameOverStarted());
    EXPECT_FALSE(manager().isPausePlayMusic);
    EXPECT_EQ(RewardedAds::Instance->stateAds, State::NONE);
    EXPECT_TRUE(h.log().contains("RICOMPENSA ELARGITA: 1 VITA EXTRA"));
}

TEST_F(ExtraLife, AcceptedOfflineTheNoticeThenTheGameOver) {
    stepTo(3);
    online().setOffline(true);
    button("Canvas/PanelLifePlus/ButtonYes").click();
    EXPECT_FALSE(shown("Canvas/PanelLifePlus"));
    // The panel closes at once, the notice follows about 0.5 s after the press and the game over
    // about 4 s after it: 3.5 s and 7 s for a press at 3 s.
    stepTo(3.45);
    EXPECT_FALSE(shown("Canvas/NotificationPanel"));
    stepTo(3.55);
    EXPECT_EQ(text("Canvas/NotificationPanel/Text"), "You are offline! Check your connection.");
    stepTo(6.9);
    EXPECT_FALSE(gameOverStarted());
    stepTo(7.1);
    EXPECT_TRUE(gameOverStarted());
    online().setOffline(false);
}

TEST_F(ExtraLife, DecliningEndsTheGameOnce) {
    stepTo(3);
    button("Canvas/PanelLifePlus/ButtonNo").click();
    EXPECT_TRUE(gameOverStarted());
    EXPECT_FALSE(shown("Canvas/PanelLifePlus"));
    // The log may hold earlier saves, so this is the baseline, taken before the game over writes
    // its own. A countdown still running would bring a second game over at about 10.5 s, and with
    // it a second save.
    int saves = h.log().count("Saved dataGame");
    stepTo(13);  // past the countdown's end
    EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1) << "one game over";
}

class ExtraLifeUnpaid : public ExtraLife, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        adSettings(GetParam());
        ExtraLife::SetUp();
    }
};

TEST_P(ExtraLifeUnpaid, AnAcceptedVideoThatPaysNothingEndsInTheGameOver) {
    stepTo(3);
    button("Canvas/PanelLifePlus/ButtonYes").click();
    ASSERT_TRUE(stepUntil([&] { return gameOverStarted(); }, 60 * 3));
    EXPECT_FALSE(manager().player->activeSelf());
    EXPECT_FALSE(manager().isPausePlayMusic);
    // Gives the routine time to get from its start to its panel.
    play(3.2);
    EXPECT_TRUE(shown("Canvas/GameOver"));
    EXPECT_EQ(RewardedAds::Instance->stateAds, State::NONE);
}

INSTANTIATE_TEST_SUITE_P(NoReward, ExtraLifeUnpaid,
                         ::testing::Values("fill=never", "show-error=broken", "reward=no"));

TEST_F(ExtraLife, AVideoWhoseCloseIsReportedFirstStillBringsTheShipBack) {
    // Between the close and the reward the video looks like one that paid nothing. The game over
    // must not start in that gap, and the 3 s played after the ship's return would reveal one that
    // came late.
    adSettings("order=closed-first");
    stepTo(3);
    button("Canvas/PanelLifePlus/ButtonYes").click();
    ASSERT_TRUE(stepUntil([&] { return manager().player->activeSelf(); }, 120));
    play(3);
    EXPECT_FALSE(gameOverStarted());
    EXPECT_TRUE(h.log().contains("RICOMPENSA ELARGITA: 1 VITA EXTRA"));
}

class AdLayer : public test::MissionShellTest {};

TEST_F(AdLayer, TheApplicationsPauseHoldsTheAdService) {
    ASSERT_TRUE(stepUntil([] { return game::AdsInitializer::Instance->IsInitialized(); }, 10));
    engine::application::setPaused(true);
    EXPECT_TRUE(ads().applicationPaused());
    engine::application::setPaused(false);
    EXPECT_FALSE(ads().applicationPaused());
}

TEST_F(AdLayer, ImpressionDataIsLoggedInDebugBuildsOnly) {
    button("Canvas/StartMenu/ButtonStore").click();
    h.frames(1);
    manager().MissionDisplay("storeOn_start");
    h.frames(1);
    game::LevelAdsManager::instance->MissleClickRewardsAdsLevel();
    play(1);
    bool logged = false;
    for (const auto& line : h.log().texts())
        logged |= line.rfind("vantor - script: I got ImpressionDataReadyEvent", 0) == 0;
    // Comparing with the build flag checks both sides: a debug build must have the line, another
    // build must not. The opened event below is expected in either, which shows that a video did
    // run.
    EXPECT_EQ(logged, engine::log::kDebugBuild);
    EXPECT_TRUE(h.log().contains("vantor-script: I got RewardedVideoOnAdOpenedEvent With AdInfo " +
                                 engine::ads::AdInfo{}.description()));
}

TEST_F(AdLayer, TheInterstitialsCallbackRunsOnceWhenItClosesOrCannotShow) {
    auto& ad = h.make("Interstitial").addComponent<game::InterstitialAds>();
    ad.interstitialAdUnitId = "lab-interstitial";
    ASSERT_TRUE(stepUntil([] { return game::AdsInitializer::Instance->IsInitialized(); }, 10));
    ad.EnableAds();
    ASSERT_TRUE(stepUntil([&] { return ad.interstitialAd->isReady(); }, 10));
    // The callers add different amounts so that the sum tells who has run: 10 is the second alone,
    // 11 is both.
    int calls = 0;
    ad.ShowInterstitial([&] { ++calls; });
    ad.ShowInterstitial([&] { calls += 10; });  // one on its way: the second caller goes on at once
    EXPECT_EQ(calls, 10);
    play(1);
    EXPECT_EQ(calls, 11) << "closed: the first caller goes on";
    // Another ad gets ready after the close. Waiting for it makes the next failure one of showing,
    // not of loading.
    ASSERT_TRUE(stepUntil([&] { return ad.interstitialAd->isReady(); }, 10));
    adSettings("show-error=broken");
    ad.ShowInterstitial([&] { ++calls; });
    play(1);
    EXPECT_EQ(calls, 12) << "failed to show";
    adSettings("fill=never");
    // With no ad object the callback runs within the call itself; the play that follows shows that
    // it does not run again.
    ad.interstitialAd = nullptr;
    ad.ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 13) << "nothing to show";
    play(1);
    EXPECT_EQ(calls, 13);
}

TEST_F(AdLayer, TheBannerShowsAndHidesAndASecondWrapperStepsAside) {
    auto& banner = h.make("Banner").addComponent<game::BannerAds>();
    banner.bannerAdUnitId = "lab-banner";
    auto& second = h.make("Banner2").addComponent<game::BannerAds>();
    // One frame is enough for the second component to be removed, so its reference must not be
    // used from here on.
    h.frames(1);
    EXPECT_EQ(game::BannerAds::Instance.get(), &banner);
    EXPECT_EQ(h.world().findAll<game::BannerAds>().size(), 1u);
    (void)second;
    ASSERT_TRUE(stepUntil([] { return game::AdsInitializer::Instance->IsInitialized(); }, 10));
    banner.EnableAds();
    ASSERT_TRUE(stepUntil([&] { return banner.bannerAd->isShown(); }, 10));
    banner.HideBanner();
    EXPECT_FALSE(banner.bannerAd->isShown());
    banner.ShowBanner();
    EXPECT_TRUE(banner.bannerAd->isShown());
    // The test keeps a handle of its own, because the ad has to be asked after the component that
    // held it is gone.
    auto kept = banner.bannerAd;
    h.world().destroy(banner);
    h.frames(1);
    EXPECT_TRUE(kept->isDestroyed());
}

TEST_F(AdLayer, OneWrapperAndOneStarterServeTheWholeRun) {
    // Kept to compare addresses: the same wrapper has to be in place after each scene change.
    RewardedAds* first = RewardedAds::Instance.get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(stepUntil([] { return game::AdsInitializer::Instance->IsInitialized(); }, 10));
    auto& extra = h.make("Extra").addComponent<RewardedAds>();
    EXPECT_EQ(extra.stateAds, State::NONE);
    h.frames(1);
    // Just the component is removed, as the object Extra is still found. Probe is made only to
    // reach the world.
    EXPECT_EQ(h.make("Probe").world().find("Extra")->getComponent<RewardedAds>(), nullptr);
    EXPECT_EQ(RewardedAds::Instance.get(), first);
    // Into the worlds screen and back: the first ad objects carry on, the scene's copies go.
    button("Canvas/StartMenu/ButtonWorlds").click();
    h.frames(2);
    EXPECT_EQ(RewardedAds::Instance.get(), first);
    ASSERT_TRUE(h.loadScene("Level_1"));
    h.frames(1);
    EXPECT_EQ(RewardedAds::Instance.get(), first);
    // One found means that the loaded scene's own wrapper is gone, not merely absent from
    // Instance.
    EXPECT_EQ(h.world().findAll<RewardedAds>(true).size(), 1u);
}

}  // namespace
