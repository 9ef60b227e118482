// Starting the service with the application key, and stopping it at the end of a run.
#include "tests/ads/ads_fixture.h"

using namespace adtest;

namespace {

// Checks how the service starts, refuses to start, stops and pauses. Start-up is asynchronous:
// initialize returns first, and success or failure comes through a signal on the next frame, so
// listeners are added before the call. The later tests interrupt an open rewarded video by
// stopping the service or pausing the application, and use the recorded events to tell whether it
// went on.
struct StartCase {
    const char* name;
    std::string key;
    std::string initError;  // injected by the settings
    std::string expected;   // "ok" or the failure message
};

class StartUpTest : public AdsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpTest, ReportsSuccessOrFailureOnTheNextFrame) {
    AdSettings settings;
    settings.initError = GetParam().initError;
    AdService& ads = makeService(settings);
    std::vector<std::string> heard;
    ads.initSucceeded.add([&](const InitConfiguration& c) { heard.push_back("ok " + c.description()); });
    ads.initFailed.add([&](const AdError& e) { heard.push_back(e.message); });

    ads.initialize(GetParam().key);
    // Nothing is reported from inside the call.
    EXPECT_TRUE(heard.empty());
    h.frames(1);
    ASSERT_EQ(heard.size(), 1u);
    if (GetParam().expected == "ok") {
        EXPECT_TRUE(ads.isInitialized());
        EXPECT_NE(heard[0].find("rewarded_video"), std::string::npos) << heard[0];
    } else {
        EXPECT_FALSE(ads.isInitialized());
        EXPECT_EQ(heard[0], GetParam().expected);
    }
    // The key is the publisher's: no log line carries it.
    if (!GetParam().key.empty()) {
        for (const auto& line : h.log().texts())
            EXPECT_EQ(line.find(GetParam().key), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, StartUpTest,
                         ::testing::Values(StartCase{"KeyFromData", "85460dcd", "", "ok"},
                                           StartCase{"EmptyKey", "", "", "the application key is empty"},
                                           StartCase{"BlankKey", "  ", "", "the application key is empty"},
                                           StartCase{"InjectedFailure", "85460dcd", "Network unreachable",
                                                     "Network unreachable"}),
                         [](const auto& p) { return p.param.name; });

TEST_F(AdsTest, ASecondStartIsIgnoredButARetryAfterAFailureRuns) {
    AdSettings failing;
    failing.initError = "Network unreachable";
    AdService& ads = makeService(failing);
    int failures = 0, successes = 0;
    ads.initFailed.add([&](const AdError&) { ++failures; });
    ads.initSucceeded.add([&](const InitConfiguration&) { ++successes; });

    ads.initialize("key");
    ads.initialize("key");  // still starting
    h.frames(2);
    EXPECT_EQ(failures, 1);

    // Takes the injected failure away, so that the retry can succeed.
    ads.setSettings({});
    ads.initialize("key");
    h.frames(1);
    ads.initialize("key");  // already done
    h.frames(2);
    EXPECT_EQ(successes, 1);
    // One ignored call came while starting and one after success, both logged with the same words.
    // The retry after the failure is not among them.
    EXPECT_EQ(h.log().count("ads: initialise ignored: already initialised"), 2);
}

TEST_F(AdsTest, StopDropsWhatIsOnItsWayAndSendsNothingMore) {
    AdService& ads = startedService();
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show();
    // The reward and the close are still to come at this point, and the stop must drop both.
    h.frames(1);  // opened
    ads.stop();
    h.frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"available", "opened"}));
    EXPECT_FALSE(ads.fullScreenAdShowing());
    // Stopping also removes the listeners, here the fixture's own recorder.
    EXPECT_EQ(ads.rewardedVideo().closed.size(), 0u);
    EXPECT_FALSE(ads.checkIntegration());
}

TEST_F(AdsTest, ApplicationPauseHoldsAnOpenVideo) {
    AdService& ads = startedService();
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show();
    h.frames(1);
    ads.setApplicationPaused(true);
    // A headless video closes within a frame or so, so 30 frames without a close show that the
    // pause holds it. Once resumed, two frames are enough.
    h.frames(30);
    EXPECT_EQ(events.back(), "opened");
    ads.setApplicationPaused(false);
    h.frames(2);
    EXPECT_EQ(events.back(), "closed");
}

}  // namespace
