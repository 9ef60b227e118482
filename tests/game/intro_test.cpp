// The hangar: the carousel's ships and stats, buying and choosing a ship, the coins store with its video,
// the exit panel, and what each of them leaves in the record.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "game/frontend/Ads/RewardedAds.h"
#include "game/frontend/Ads/TimerActiveButtonAds.h"
#include "game/frontend/IntroSceneScripts/ManagerIntro.h"
#include "game/frontend/IntroSceneScripts/SelectionShipIntro.h"
#include "game/frontend/LoadSceneProgress.h"
#include "tests/game/menu_fixture.h"

namespace {

using game::RewardedAds;
using State = RewardedAds::StateAds;

// Both are prefixes for object paths: kPanel ends in a slash and takes a child's name directly,
// while kWatch names the button itself, so its children need "/Text" or "/Bar".
const std::string kPanel = "Canvas/ShipPanel/";
const std::string kWatch = "Canvas/StorePanel/StoreScroll/Content/Offer_0/Watch";

// Drives the hangar through its buttons and reads the result in three places: the hangar's own
// values (intro, carousel), the record in memory (record) and what was saved (stored).
class Intro : public test::MenuSceneTest {
protected:
    // The first time as the game comes in; later with the same record, changed by before.
    void enter(const std::function<void(game::GameManagerGlobal&)>& before = {}) {
        // Signing in and loading the record happen once per test. Later calls only load the scene
        // again, so whatever an earlier case left in the record, such as a bought ship, is still
        // there unless before resets it.
        if (!entered_) {
            entered_ = true;
            enterWorld("Intro", before);
            return;
        }
        // The change has to come before the load, because the hangar takes its coins and its
        // selected ship from the record as it starts.
        if (before) before(record());
        ASSERT_TRUE(h.loadScene("Intro"));
        h.frames(1);
    }
    game::ManagerIntro& intro() { return *game::ManagerIntro::instance; }
    game::SelectionShipIntro& carousel() { return *game::SelectionShipIntro::instance; }
    // Right until the carousel shows this ship.
    void browseTo(int index) {
        // With nine ships, eight taps reach any of them from any other. The guard ends the loop
        // when the index never matches, so the test goes on to fail in its checks instead of
        // hanging.
        for (int guard = 0; carousel().indexIntro != index && guard < 9; ++guard)
            tap(kPanel + "ButtonRight");
    }
    // Asks the ship objects themselves rather than indexIntro, so a test can tell when the picture
    // and the index disagree. activeSelf ignores the parents, so a hidden ShipDisplay does not
    // change the answer.
    std::string shownShip() {
        for (int i = 0; i < 9; ++i)
            if (find("ShipDisplay/Carousel/Ship_" + std::to_string(i))->activeSelf())
                return std::to_string(i);
        return "none";
    }
    bool entered_ = false;
};

TEST_F(Intro, TheCarouselShowsEachShipWithItsStatsAndWrapsAround) {
    // Ship 4 is owned besides the first, so the walk meets Select and Buy on both sides of an
    // owned ship in the middle of the row.
    enter([](game::GameManagerGlobal& g) { g.ships[4] = true; });
    struct Row {
        const char *name, *cost, *power, *laser;
        bool owned;
    };
    const Row rows[] = {
        {"TORNADO", "FREE", "Fighter", "Blue", true},  {"ATLANTE", "200 K", "Fighter", "Red", false},
        {"PEGASUS", "350 K", "Fighter", "Red", false}, {"ORION", "600 K", "Cruiser", "Green", false},
        {"PHOENIX", "900 K", "Cruiser", "Red", true},  {"DRAGON", "1.5 M", "Cruiser", "Violet", false},
        {"SCORPIO", "2.5 M", "Bomber", "Red", false},  {"UNICORN", "3.5 M", "Bomber", "Blue", false},
        {"PERSES", "5 M", "Flagship", "Yellow", false}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // The hangar already stands on ship 0, so the first row is checked without a tap and row i
        // after i taps.
        if (i > 0) tap(kPanel + "ButtonRight");
        h.frames(1);  // the stats follow in the next frame step
        EXPECT_EQ(shownShip(), std::to_string(i));
        EXPECT_EQ(text(kPanel + "ShipName"), rows[i].name);
        EXPECT_EQ(text(kPanel + "Stats/Cost"), rows[i].cost);
        EXPECT_EQ(text(kPanel + "Stats/Power"), rows[i].power);
        EXPECT_EQ(text(kPanel + "Stats/Laser"), rows[i].laser);
        EXPECT_EQ(shown(kPanel + "ButtonSelect"), rows[i].owned);
        EXPECT_EQ(shown(kPanel + "ButtonBuy"), !rows[i].owned);
    }
    // The loop ends on ship 8, so this ninth tap to the right wraps to 0, and the tap to the left
    // after it wraps back to 8.
    tap(kPanel + "ButtonRight");
    EXPECT_EQ(shownShip(), "0") << "past the last ship comes the first";
    tap(kPanel + "ButtonLeft");
    h.frames(1);
    EXPECT_EQ(shownShip(), "8");
    EXPECT_EQ(text(kPanel + "ShipName"), "PERSES");
}

TEST_F(Intro, ItOpensOnTheSelectedShipAndAShipTheHangarLacksShowsTheFirst) {
    // Pairs of the selected index and the ship expected. The valid indexes are 0 to 8, so 9 and -1
    // lie just outside either end and both fall back to ship 0.
    for (auto [selected, shown] : {std::pair{5, 5}, std::pair{8, 8}, std::pair{9, 0}, std::pair{-1, 0}}) {
        SCOPED_TRACE(selected);
        // The init-capture makes an ordinary copy of the structured binding, which a lambda could
        // not capture by its plain name before C++20.
        enter([selected = selected](game::GameManagerGlobal& g) {
            g.selectIndex = selected;
            // Every ship is owned here, so ownership cannot be the reason for a fallback to the
            // first one.
            g.ships.assign(9, true);
        });
        EXPECT_EQ(carousel().indexIntro, shown);
        EXPECT_EQ(shownShip(), std::to_string(shown));
    }
}

TEST_F(Intro, BuyingWithTooFewOrExactlyEnoughCoins) {
    struct Case {
        int ship, coins;
        bool bought;
    };
    // Prices are met to the coin or missed by one: ship 1 costs 200000 and ship 7 costs 3500000,
    // ships 3 and 8 are paid exactly. Each case takes another ship, because one bought earlier
    // stays owned in the shared record and would offer no Buy button.
    for (Case c :
         {Case{1, 199999, false}, Case{3, 600000, true}, Case{8, 5000000, true}, Case{7, 3499999, false}}) {
        SCOPED_TRACE(testing::Message() << "ship " << c.ship << " with " << c.coins);
        enter([&](game::GameManagerGlobal& g) { g.coinsCount = c.coins; });
        browseTo(c.ship);
        tap(kPanel + "ButtonBuy");
        EXPECT_EQ(shown("Canvas/PopUpShop"), c.bought);
        EXPECT_EQ(shown("Canvas/PopUpCoinsLow"), !c.bought);
        // A refused purchase must leave both the hangar's coins and the record's ship untouched;
        // there is no shop popup to confirm, so the case ends here.
        if (!c.bought) {
            EXPECT_EQ(intro().coinsIntro, c.coins);
            EXPECT_FALSE(record().ships[static_cast<std::size_t>(c.ship)]);
            continue;
        }
        tap("Canvas/PopUpShop/ButtonConfirm");
        EXPECT_FALSE(shown("Canvas/PopUpShop"));
        EXPECT_EQ(intro().coinsIntro, 0);
        EXPECT_TRUE(shown(kPanel + "ButtonSelect"));
        EXPECT_FALSE(shown(kPanel + "ButtonBuy"));
        // Read straight after the confirmation, with the hangar still open: the purchase is saved
        // by itself and does not wait for a ship to be chosen.
        auto s = stored();
        EXPECT_EQ(s["coinsData"], 0);
        EXPECT_EQ(s["shipsData"][c.ship], true);
    }
}

TEST_F(Intro, ASecondConfirmationPaysNothingMore) {
    // Enough for two payments of 200000, so a second charge would show as 50000 and could not be
    // hidden by a lack of coins.
    enter([](game::GameManagerGlobal& g) { g.coinsCount = 450000; });
    browseTo(1);
    tap(kPanel + "ButtonBuy");
    // Called directly, since the first confirmation closes the popup and a second tap would find
    // no button there.
    carousel().ShopConfirm();
    carousel().ShopConfirm();
    EXPECT_EQ(intro().coinsIntro, 250000);
    EXPECT_EQ(stored()["coinsData"], 250000);
}

TEST_F(Intro, TheCoinsLowPopupLeadsStraightToTheStore) {
    enter();
    browseTo(2);
    tap(kPanel + "ButtonBuy");
    ASSERT_TRUE(shown("Canvas/PopUpCoinsLow"));
    tap("Canvas/PopUpCoinsLow/ButtonStore");
    EXPECT_FALSE(shown("Canvas/PopUpCoinsLow"));
    EXPECT_TRUE(shown("Canvas/StorePanel"));
    EXPECT_FALSE(shown("ShipDisplay"));
    EXPECT_FALSE(shown("Canvas/ShipPanel"));
    // Only the video is on offer here; the other offers are greyed.
    EXPECT_TRUE(button(kWatch).interactable);
    EXPECT_FALSE(button("Canvas/StorePanel/StoreScroll/Content/Offer_1/Buy").interactable);
    // Half alpha is the greyed look. The price label of Offer_0 has it too, although the Watch
    // button of that offer works.
    EXPECT_FLOAT_EQ(alpha("Canvas/StorePanel/StoreScroll/Content/Offer_1/Buy/Text"), 0.5f);
    EXPECT_FLOAT_EQ(alpha("Canvas/StorePanel/StoreScroll/Content/Offer_0/Price"), 0.5f);
}

TEST_F(Intro, ChoosingAnOwnedShipSavesItAndLoadsTheWorldsOnce) {
    enter([](game::GameManagerGlobal& g) {
        g.ships[6] = true;
        g.coinsCount = 1234;
    });
    browseTo(6);
    // Saves are counted from here, so any written while entering or browsing do not matter.
    int saves = h.log().count("Saved dataGame");
    // Two clicks with no frame stepped by the test in between: the second arrives while the worlds
    // are already being loaded and must neither save nor load again.
    button(kPanel + "ButtonSelect").click();
    button(kPanel + "ButtonSelect").click();
    EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
    EXPECT_TRUE(shown("Canvas/LoadingScreen/Panel"));
    auto s = stored();
    EXPECT_EQ(s["selectIndexData"], 6);
    EXPECT_EQ(s["coinsData"], 1234);
    ASSERT_TRUE(stepUntil([&] { return h.world().sceneName() == "Worlds"; }, 300));
}

TEST_F(Intro, TheBackKeyFreezesTheHangarUntilBack) {
    enter();
    backKey();
    EXPECT_TRUE(shown("Canvas/PanelExitGame"));
    EXPECT_FLOAT_EQ(timeScale(), 0);
    // A second back key leaves the panel open; only its own button closes it.
    backKey();
    EXPECT_TRUE(shown("Canvas/PanelExitGame"));
    // Time passes with the time scale at 0, and the panel's button must still answer afterwards.
    play(1);
    tap("Canvas/PanelExitGame/ButtonBack");
    EXPECT_FALSE(shown("Canvas/PanelExitGame"));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_TRUE(intro()._audioSourceMusicIntro->isPlaying());
    EXPECT_FALSE(engine::application::quitRequested());
    backKey();
    int saves = h.log().count("Saved dataGame");
    tap("Canvas/PanelExitGame/ButtonExit");
    EXPECT_TRUE(engine::application::quitRequested());
    EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
    // The quit request is held by the application and not by this fixture, so it is cleared before
    // another test in the same process can see it.
    engine::application::resetQuit();
}

TEST_F(Intro, ClosingTheStoreAndTheOptionsSavesTheirValues) {
    enter([](game::GameManagerGlobal& g) { g.coinsCount = 10; });
    tap(kPanel + "ButtonOptions");
    EXPECT_FALSE(shown("ShipDisplay"));
    // Two different values, so sound and music stored the wrong way round would be noticed. Both
    // are exact in binary floating point.
    at("Canvas/OptionPanel/SliderSound")->getComponent<engine::ui::Slider>()->setValue(0.25f);
    at("Canvas/OptionPanel/SliderMusic")->getComponent<engine::ui::Slider>()->setValue(0.5f);
    tap("Canvas/OptionPanel/ButtonBack");
    EXPECT_TRUE(shown("ShipDisplay"));
    auto s = stored();
    EXPECT_FLOAT_EQ(s["volumeSoundsData"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(s["volumeMusicsData"].get<float>(), 0.5f);
    // Changed only in the hangar's own count while the record came in with 10, so a stored 77
    // shows that closing the store saves the hangar's figure.
    intro().coinsIntro = 77;
    tap(kPanel + "ButtonStore");
    tap("Canvas/StorePanel/ButtonClose");
    EXPECT_EQ(stored()["coinsData"], 77);
    EXPECT_TRUE(shown("Canvas/ShipPanel"));
}

// The coins video of the store, with the ad service set as each case says.
class IntroCoinsVideo : public Intro {
protected:
    // The store is opened only once a video is ready, as a tap without one brings just the notice.
    // The 100 coins are the baseline for the cases that must pay nothing.
    void SetUp() override {
        enter([](game::GameManagerGlobal& g) { g.coinsCount = 100; });
        ASSERT_TRUE(stepUntil([&] { return ads().rewardedVideo().isAvailable(); }, 30));
        tap(kPanel + "ButtonStore");
    }
    State pending() { return RewardedAds::Instance->stateAds; }
    // Empty while the panel is hidden, whatever text its label still holds.
    std::string notice() {
        return shown("Canvas/NotificationPanel") ? text("Canvas/NotificationPanel/Text") : "";
    }
    engine::audio::SoundSource& music() { return *intro()._audioSourceMusicIntro; }
};

TEST_F(IntroCoinsVideo, AWatchedVideoPays5000CoinsWhicheverEventComesFirst) {
    for (const char* order : {"order=rewarded-first", "order=closed-first"}) {
        SCOPED_TRACE(order);
        adSettings(order);
        // Taken anew for each order, as the coins add up: 100 becomes 5100 in the first pass and
        // 10100 in the second.
        int before = intro().coinsIntro;
        // The first pass leaves the cooldown running, which would keep the button off in the
        // second, so it is ended by hand.
        game::TimerActiveButtonAds::instance->countTimeCoins = 0;
        game::TimerActiveButtonAds::instance->_timerOnCoins = false;
        play(0.05);  // the bar's next refresh gives the button back
        tap(kWatch);
        EXPECT_EQ(pending(), State::COINS_INTRO);
        EXPECT_FALSE(music().isPlaying());
        ASSERT_TRUE(stepUntil([&] { return intro().coinsIntro == before + 5000; }, 10));
        EXPECT_EQ(stored()["coinsData"], before + 5000);
        EXPECT_TRUE(music().isPlaying());
        play(0.25);
        EXPECT_FLOAT_EQ(timeScale(), 1);
        EXPECT_EQ(pending(), State::NONE);
        EXPECT_TRUE(game::TimerActiveButtonAds::instance->_timerOnCoins);
        EXPECT_EQ(text(kWatch + "/Text"), "Wait....");
        EXPECT_TRUE(shown(kWatch + "/Bar"));
        // Leaves time for the later of the two events to arrive, which must not pay a second time.
        play(1);
        EXPECT_EQ(intro().coinsIntro, before + 5000) << "paid once";
        // The next order needs a loaded video before its tap.
        ASSERT_TRUE(stepUntil([&] { return ads().rewardedVideo().isAvailable(); }, 30));
    }
}

TEST_F(IntroCoinsVideo, OfflineOrUnavailableOnlyTheNoticeAndItsEndGivesTheButtonBack) {
    online().setOffline(true);
    tap(kWatch);
    EXPECT_EQ(notice(), "You are offline! Check your connection.");
    EXPECT_EQ(pending(), State::NONE);
    EXPECT_TRUE(button(kWatch).interactable);
    online().setOffline(false);
    // Outlasts the offline notice, so that the next one read is not a leftover.
    play(3.1);
    // From here no new video loads, but the one already loaded can still be shown. The first tap
    // uses it up, and only the second finds nothing available.
    adSettings("fill=never");
    tap(kWatch);  // the video loaded at the start
    ASSERT_TRUE(stepUntil([&] { return button(kWatch).interactable && timeScale() == 1; }, 60));
    play(0.3);
    // Noted after the first video has had its effect, so the comparison at the end covers the
    // unavailable tap alone.
    int coins = intro().coinsIntro;
    game::TimerActiveButtonAds::instance->countTimeCoins = 0;
    game::TimerActiveButtonAds::instance->_timerOnCoins = false;
    play(0.1);
    tap(kWatch);
    EXPECT_EQ(notice(), "Ad unavailable. Try again later");
    // Unlike the offline case, the button goes off with this notice and comes back when the notice
    // ends.
    EXPECT_FALSE(button(kWatch).interactable);
    play(3.1);
    EXPECT_EQ(notice(), "");
    EXPECT_TRUE(button(kWatch).interactable);
    EXPECT_EQ(pending(), State::NONE);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(intro().coinsIntro, coins);
}

TEST_F(IntroCoinsVideo, AVideoClosedEarlyOrFailingGivesTheButtonAndTheMusicBack) {
    for (const char* settings : {"reward=no", "show-error=broken"}) {
        SCOPED_TRACE(settings);
        adSettings(settings);
        tap(kWatch);
        // The limit is in frames, 240 of them, and leaves room for the video to run before it
        // closes or fails.
        ASSERT_TRUE(stepUntil([&] { return button(kWatch).interactable; }, 60 * 4));
        EXPECT_EQ(pending(), State::NONE);
        EXPECT_TRUE(music().isPlaying());
        EXPECT_FLOAT_EQ(timeScale(), 1);
        EXPECT_EQ(intro().coinsIntro, 100);
        adSettings("");
        ASSERT_TRUE(stepUntil([&] { return ads().rewardedVideo().isAvailable(); }, 60));
    }
}

TEST_F(IntroCoinsVideo, AReopenedStoreShowsTheRunningCooldown) {
    tap("Canvas/StorePanel/ButtonClose");
    // Set while the store is closed, so the label and the bar can only be right if they are
    // brought up to date when it opens.
    game::TimerActiveButtonAds::instance->_timerOnCoins = true;
    game::TimerActiveButtonAds::instance->countTimeCoins = 0.4f;
    tap(kPanel + "ButtonStore");
    EXPECT_EQ(text(kWatch + "/Text"), "Wait....");
    // The bar's fill equals the counter, 0.4 for 0.4; the tolerance allows for the frames that
    // pass while the store opens.
    EXPECT_NEAR(at(kWatch + "/Bar/Fill")->getComponent<engine::ui::Image>()->fillAmount, 0.4f, 0.01f);
    EXPECT_FALSE(button(kWatch).enabled());
}

// Needs neither sign-in nor a record: the scene is refused while it loads, so a bare harness with
// the game's classes is enough.
TEST(IntroData, ACarouselWithMoreShipsThanTheRecordHoldsIsRefused) {
    test::Harness h;
    h.installEngine();
    game::registerClasses();
    std::string ships;
    // Builds ten child objects, Ship_0 to Ship_9, one more than the nine allowed; the comma goes
    // before each but the first to keep the JSON valid.
    for (int i = 0; i < 10; ++i)
        ships += std::string(i ? "," : "") + R"({"name": "Ship_)" + std::to_string(i) + "\"}";
    h.world().content().addScene("TenShips", R"({"objects": [{"name": "Carousel", "components": [
        {"component": "SelectionShipIntro"}], "children": [)" +
                                                 ships + "]}]}");
    EXPECT_FALSE(h.world().loadScene("TenShips"));
    // The whole message is compared, so it must keep naming the scene's file, the object, the
    // component, the allowed range and the number found.
    EXPECT_TRUE(h.log().contains(
        "scene load: \"TenShips\" refused: scenes/TenShips.json: object \"Carousel\", component "
        "SelectionShipIntro: the carousel needs 1 to 9 ships as its children, has 10"))
        << h.log().lines().back().text;
}

}  // namespace
