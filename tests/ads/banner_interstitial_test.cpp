// Banners and interstitials: loaded, shown and closed through the same service as the rewarded video.
#include "tests/ads/ads_fixture.h"

using namespace adtest;

namespace {

// Drives banners and interstitials through the ad service and checks the events they send. Each
// fixture's factory hooks its ad's signals to lines in the events vector that the rewarded video's
// recorder also fills, so one list shows the order across kinds of ad. A test creates an ad, loads
// or shows it, steps the harness so the service can deliver, and then compares the list. Tests
// that look at drawn texts ask for desktop mode, since headless runs draw nothing.
class BannerTest : public AdsTest {
protected:
    std::shared_ptr<Banner> makeBanner(AdService& ads, BannerSettings settings = {}) {
        if (settings.adUnitId.empty()) settings.adUnitId = "banner-unit";
        auto banner = ads.createBanner(settings);
        banner->loaded.add([this](const AdInfo& i) { events.push_back("loaded " + i.adUnitId); });
        banner->loadFailed.add([this](const AdError& e) { events.push_back("load failed: " + e.message); });
        banner->displayed.add([this](const AdInfo&) { events.push_back("displayed"); });
        return banner;
    }
};

// Hiding and showing again reuses the loaded ad: the total of three events is one loaded and two
// displayed, so the hide sends nothing and the second show does not load again.
TEST_F(BannerTest, ShownOnceLoadedThenHiddenAndShownAgain) {
    AdService& ads = startedService({}, Mode::Desktop);
    events.clear();
    auto banner = makeBanner(ads);
    banner->load();
    h.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded banner-unit", "displayed"}));
    EXPECT_TRUE(banner->isShown());
    EXPECT_EQ(drawnTexts(ads), (std::vector<std::string>{"Advertisement"}));

    banner->hide();
    EXPECT_TRUE(drawnTexts(ads).empty());
    banner->show();
    h.frames(1);
    EXPECT_EQ(events.back(), "displayed");
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(BannerTest, NotShownWhenLoadedStaysHiddenUntilAsked) {
    AdService& ads = startedService();
    events.clear();
    BannerSettings settings;
    settings.showWhenLoaded = false;
    auto banner = makeBanner(ads, settings);
    banner->load();
    // More frames than the shown banner above needs, so a late displayed event would be caught.
    h.frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded banner-unit"}));
    EXPECT_FALSE(banner->isShown());
}

TEST_F(BannerTest, DestroyedOrDroppedBannersSendNothing) {
    AdService& ads = startedService({}, Mode::Desktop);
    events.clear();
    auto destroyed = makeBanner(ads);
    destroyed->load();
    auto dropped = makeBanner(ads);
    dropped->load();
    // Lets go of the test's pointer before any frame has run, while the load is still on its way.
    // If the service kept the banner alive, its loaded event would turn up below.
    dropped.reset();
    destroyed->destroy();
    h.frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(destroyed->isDestroyed());
    EXPECT_TRUE(drawnTexts(ads).empty());
}

TEST_F(BannerTest, NoFillFailsTheLoad) {
    AdSettings settings;
    settings.fill = AdSettings::Fill::Never;
    AdService& ads = startedService(settings);
    auto banner = makeBanner(ads);
    banner->load();
    h.frames(2);
    // The list is not cleared in this test, so the exact match also shows that start-up recorded
    // nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"load failed: no ad to show"}));
}

class InterstitialTest : public AdsTest {
protected:
    std::shared_ptr<Interstitial> makeInterstitial(AdService& ads) {
        auto ad = ads.createInterstitial("interstitial-unit");
        ad->loaded.add([this](const AdInfo&) { events.push_back("i loaded"); });
        ad->displayed.add([this](const AdInfo&) { events.push_back("i displayed"); });
        ad->displayFailed.add(
            [this](const AdError& e, const AdInfo&) { events.push_back("i failed: " + e.message); });
        ad->closed.add([this](const AdInfo&) { events.push_back("i closed"); });
        return ad;
    }
};

TEST_F(InterstitialTest, LoadsShowsAndCloses) {
    AdService& ads = startedService({}, Mode::Desktop);
    events.clear();
    auto ad = makeInterstitial(ads);
    ad->load();
    h.frames(1);
    ASSERT_TRUE(ad->isReady());
    ad->show();
    h.frames(1);
    EXPECT_EQ(drawnTexts(ads).front(), "Advertisement");
    // Together with the frame above this passes the 3 s a full-screen ad stays up, so the close
    // has arrived.
    h.seconds(3.1);
    EXPECT_EQ(events, (std::vector<std::string>{"i loaded", "i displayed", "i closed"}));
    // A show uses the ad up; another one needs a new load.
    EXPECT_FALSE(ad->isReady());
}

TEST_F(InterstitialTest, NotReadyFailsTheShow) {
    AdService& ads = startedService();
    auto ad = makeInterstitial(ads);
    ad->show();
    h.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"i failed: no ad is loaded"}));
}

// One full-screen ad at a time, whichever kind came first.
TEST_F(InterstitialTest, IsRefusedWhileARewardedVideoIsOpen) {
    AdService& ads = startedService({}, Mode::Desktop);
    auto ad = makeInterstitial(ads);
    ad->load();
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show();
    h.frames(1);
    ad->show();
    h.seconds(3.2);
    // The video's available comes before the interstitial's loaded although the interstitial was
    // asked for first, and the exact match holds that order too.
    EXPECT_EQ(events, (std::vector<std::string>{"available", "i loaded", "opened",
                                                "i failed: an ad is already showing", "rewarded: default",
                                                "closed"}));
    // The refused show neither uses up the interstitial nor waits for the video to end.
    EXPECT_TRUE(ad->isReady());
}

}  // namespace
