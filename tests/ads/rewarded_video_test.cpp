// A rewarded video from load to close: the order of its last two events, what fills, and the ways it fails.
#include <nlohmann/json.hpp>

#include "tests/ads/ads_fixture.h"

using namespace adtest;

namespace {

// Takes a rewarded video through load, show and close, and checks the events the fixture records
// against exact lists. Most tests follow one path: start the service, load, step a frame so the
// video fills, show, then step enough frames for a headless video to close. The settings steer
// what happens on the way: the order of the last two events, whether a reward is paid, when a load
// fills and which error a show gives. Events arrive while frames run, so a test must step the
// harness before it looks for them.
struct OrderCase {
    AdSettings::Order order;
    std::vector<std::string> ending;
};

class RewardedOrderTest : public AdsTest, public ::testing::WithParamInterface<OrderCase> {};

// The game pauses on opened and resumes on closed, and a reward that comes after the close may pay nothing:
// both orders must come out exactly as set, each event once, after opened and never inside the show call.
TEST_P(RewardedOrderTest, EventsComeInTheOrderSet) {
    AdSettings settings;
    settings.order = GetParam().order;
    AdService& ads = startedService(settings);
    RewardedVideo& video = ads.rewardedVideo();
    // The fixture's recorder is already listening; these handlers stand in for the game and stop
    // its clock while the video is open.
    video.opened.add([this](const AdInfo&) { h.time().setTimeScale(0); });
    video.closed.add([this](const AdInfo&) { h.time().setTimeScale(1); });

    video.load();
    h.frames(1);
    ASSERT_TRUE(video.isAvailable());
    video.show("LIFE_PLUS");
    // The video is taken at the call itself, a frame before opened is sent, so a caller cannot
    // count on it twice.
    EXPECT_FALSE(video.isAvailable());
    EXPECT_EQ(events, (std::vector<std::string>{"available"}));  // nothing from inside the call

    h.frames(1);
    EXPECT_EQ(events.back(), "opened");
    EXPECT_TRUE(ads.fullScreenAdShowing());
    EXPECT_EQ(h.time().timeScale(), 0.0f);

    // The time scale is 0 when these frames start, so the video can only reach its close if it
    // does not run on game time.
    h.frames(10);
    std::vector<std::string> expected{"available", "opened"};
    expected.insert(expected.end(), GetParam().ending.begin(), GetParam().ending.end());
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(ads.fullScreenAdShowing());
    EXPECT_EQ(h.time().timeScale(), 1.0f);
    EXPECT_FALSE(video.isAvailable());  // used up; the next one needs a load
}

INSTANTIATE_TEST_SUITE_P(
    BothOrders, RewardedOrderTest,
    ::testing::Values(OrderCase{AdSettings::Order::RewardedFirst, {"rewarded: LIFE_PLUS", "closed"}},
                      OrderCase{AdSettings::Order::ClosedFirst, {"closed", "rewarded: LIFE_PLUS"}}));

TEST_F(AdsTest, AVideoClosedEarlyPaysNothing) {
    AdSettings settings;
    settings.reward = false;
    AdService& ads = startedService(settings);
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show();
    h.frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"available", "opened", "closed"}));
}

TEST_F(AdsTest, AShowWithoutAPlacementNameUsesTheDefaultOne) {
    AdService& ads = startedService();
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show();
    h.frames(10);
    // Third in the list, after available and opened.
    EXPECT_EQ(events[2], "rewarded: default");
}

// Real loop time decides, so a load still fills while the game stands at time scale 0.
TEST_F(AdsTest, FillAfterADelayCountsRealTime) {
    AdSettings settings;
    settings.fill = AdSettings::Fill::AfterDelay;
    settings.fillSeconds = 2;
    AdService& ads = startedService(settings);
    h.time().setTimeScale(0);
    ads.rewardedVideo().load();
    // Just short of the 2 s delay; the 0.2 s below carry the total to 2.1 s.
    h.seconds(1.9);
    EXPECT_FALSE(ads.rewardedVideo().isAvailable());
    EXPECT_TRUE(events.empty());
    h.seconds(0.2);
    EXPECT_TRUE(ads.rewardedVideo().isAvailable());
    EXPECT_EQ(events, (std::vector<std::string>{"available"}));
}

TEST_F(AdsTest, AVideoAskedForTwiceLoadsOnce) {
    AdService& ads = startedService();
    ads.rewardedVideo().load();
    // Asked while the first load is still on its way, so the two share one available event.
    ads.rewardedVideo().load();
    h.frames(2);
    ads.rewardedVideo().load();  // one is ready already
    h.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"available"}));
}

// Every way a show can fail reaches the caller as a show-failed event with its message and opens nothing.
struct FailureCase {
    // Also the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string settings;  // as in ZENTHARO_ADS
    bool load;
    std::string expectedEvents;  // joined with " | "
};

class RewardedFailureTest : public AdsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RewardedFailureTest, ShowFailsWithItsMessage) {
    std::string error;
    // The text goes through the real parser, so a case can set whatever a run can set.
    auto settings = parseAdSettings(GetParam().settings, error);
    ASSERT_TRUE(settings) << error;
    AdService& ads = startedService(*settings);
    // Skipped for the case where nothing was ever asked for, which therefore gets no available or
    // unavailable line.
    if (GetParam().load) ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show();
    h.frames(10);
    std::string joined;
    for (const auto& e : events)
        joined += (joined.empty() ? "" : " | ") + e;
    EXPECT_EQ(joined, GetParam().expectedEvents);
    EXPECT_FALSE(ads.fullScreenAdShowing());
}

// With after:60 the load is still pending through all 11 frames, so the show fails without any
// availability event before it. With never the load itself reports unavailable first. The injected
// error comes after available, so the video was ready and the message is the one from the
// settings.
INSTANTIATE_TEST_SUITE_P(
    Failures, RewardedFailureTest,
    ::testing::Values(FailureCase{"NothingLoaded", "", false, "show failed: no ad is loaded"},
                      FailureCase{"NoFill", "fill=never", true, "unavailable | show failed: no ad is loaded"},
                      FailureCase{"StillLoading", "fill=after:60", true, "show failed: no ad is loaded"},
                      FailureCase{"Injected", "show-error=Timed out", true,
                                  "available | show failed: Timed out"}),
    [](const auto& p) { return p.param.name; });

TEST_F(AdsTest, AFailedShowKeepsTheLoadedVideo) {
    AdSettings settings;
    settings.showError = "Timed out";
    AdService& ads = startedService(settings);
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show();
    h.frames(2);
    EXPECT_TRUE(ads.rewardedVideo().isAvailable());
    // Default settings clear the injected error. No second load follows, so the close at the end
    // must come from the video that survived the failed show.
    ads.setSettings({});
    ads.rewardedVideo().show();
    h.frames(10);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdsTest, ASecondShowWhileOneIsOpenFails) {
    AdService& ads = startedService();
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show("first");
    // Refused although the first video has not sent opened yet: an accepted show already counts as
    // showing. The reward names the first placement, so the second call did not replace it.
    ads.rewardedVideo().show("second");
    h.frames(10);
    EXPECT_EQ(events,
              (std::vector<std::string>{"available", "opened", "show failed: an ad is already showing",
                                        "rewarded: first", "closed"}));
}

TEST_F(AdsTest, BeforeStartUpShowsFailAndLoadsWait) {
    // Not the started service, because load and show must come before initialize here.
    AdService& ads = makeService();
    listen(ads.rewardedVideo());
    ads.rewardedVideo().load();
    ads.rewardedVideo().show();
    h.frames(3);
    // The show fails for good, while the load is only held back: it reports nothing now and fills
    // after initialize without being asked again.
    EXPECT_EQ(events, (std::vector<std::string>{"show failed: the ad service is not initialised"}));
    ads.initialize("test-app-key");
    h.frames(2);
    EXPECT_EQ(events.back(), "available");
}

TEST_F(AdsTest, AnOpenedVideoSendsItsImpression) {
    AdService& ads = startedService();
    std::vector<ImpressionData> impressions;
    ads.impressionData.add([&](const ImpressionData& d) { impressions.push_back(d); });
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show("COINS_INTRO");
    h.frames(10);
    // One impression for one opened video, carrying the placement given to show.
    ASSERT_EQ(impressions.size(), 1u);
    auto all = nlohmann::json::parse(impressions[0].allData());
    EXPECT_EQ(all["format"], "rewarded_video");
    EXPECT_EQ(all["placement"], "COINS_INTRO");
    EXPECT_NE(impressions[0].description().find("COINS_INTRO"), std::string::npos);
}

}  // namespace
