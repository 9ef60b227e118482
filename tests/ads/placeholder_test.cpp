// The full-screen placeholder of desktop runs: on screen for the video's length of real time, whatever the
// game's time scale, with a countdown of the seconds left.
#include "tests/ads/ads_fixture.h"

using namespace adtest;

namespace {

// Opens a rewarded video in desktop mode and checks what the placeholder draws, how long it stays
// and what it does to the game's input. The shared helper loads and shows the video with a frame
// after each step, so a test starts with the opened event already sent and the time scale at 0.
// From there the tests step the harness and read the drawn items, the recorded events or the input
// state.
class PlaceholderTest : public AdsTest {
protected:
    AdService& openVideo(AdSettings settings = {}) {
        AdService& ads = startedService(settings, Mode::Desktop);
        // As the game does: everything stands still while the video is open.
        ads.rewardedVideo().opened.add([this](const AdInfo&) { h.time().setTimeScale(0); });
        ads.rewardedVideo().load();
        h.frames(1);
        ads.rewardedVideo().show();
        h.frames(1);
        return ads;
    }
};

TEST_F(PlaceholderTest, StaysForTheVideosLengthOfRealTimeWithACountdown) {
    AdService& ads = openVideo();  // 3 s by default
    EXPECT_EQ(drawnTexts(ads), (std::vector<std::string>{"Advertisement", "3"}));
    // The countdown rounds up: 1.5 s are left of 3, drawn as 2, and after 1.4 s more the last 0.1
    // s still reads 1, so it does not show 0 while the ad is open.
    h.seconds(1.5);
    EXPECT_EQ(drawnTexts(ads), (std::vector<std::string>{"Advertisement", "2"}));
    h.seconds(1.4);
    EXPECT_EQ(drawnTexts(ads), (std::vector<std::string>{"Advertisement", "1"}));
    EXPECT_EQ(events.back(), "opened");
    h.seconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"available", "opened", "rewarded: default", "closed"}));
    EXPECT_TRUE(drawnTexts(ads).empty());
}

TEST_F(PlaceholderTest, CoversTheWholeView) {
    AdService& ads = openVideo();
    std::vector<engine::ui::DrawItem> items;
    ads.collect(items);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].kind, engine::ui::DrawItem::Kind::Image);
    EXPECT_EQ(items[0].min, (engine::Vec2{0, 0}));
    EXPECT_EQ(items[0].max, (engine::Vec2{540, 960}));
    // Fully opaque, so the game does not show through.
    EXPECT_EQ(items[0].color.a, 1.0f);
}

TEST_F(PlaceholderTest, TheGameUnderItGetsNoInputAndAFingerOnItIsLetGo) {
    engine::Input& input = h.world().input();
    std::vector<engine::InputEvent::Kind> seen;
    input.uiHandler = [&seen](const engine::InputEvent& e) { seen.push_back(e.kind); };
    // Queued before the video opens, so the finger is already down when the placeholder arrives.
    input.queue({.kind = engine::InputEvent::Kind::PointerDown, .pointer = 1, .position = {100, 100}});
    openVideo();  // 3 s
    h.frames(1);
    EXPECT_EQ(input.touchCount(), 0) << "the finger resting on the game is let go";
    EXPECT_EQ(seen.back(), engine::InputEvent::Kind::FocusLost);
    seen.clear();
    input.queue({.kind = engine::InputEvent::Kind::PointerDown, .pointer = 2, .position = {200, 200}});
    input.queue({.kind = engine::InputEvent::Kind::Key, .key = engine::Key::Back});
    h.frames(1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.backWentDown());

    h.seconds(3.2);
    ASSERT_EQ(events.back(), "closed");
    h.frames(1);
    // A new pointer number: a count of 1 then means that only this touch got through, and the one
    // made during the ad was not kept for later.
    input.queue({.kind = engine::InputEvent::Kind::PointerDown, .pointer = 3, .position = {200, 200}});
    h.frames(1);
    EXPECT_EQ(input.touchCount(), 1) << "the game has its input back";
    // The handler refers to a local vector, while the input belongs to the harness, which outlives
    // this function.
    input.uiHandler = nullptr;
}

TEST_F(PlaceholderTest, AVideoClosedEarlyLeavesHalfWay) {
    AdSettings settings;
    settings.reward = false;
    settings.videoSeconds = 4;
    // Without a reward the video closes at half its length, 4 / 2 = 2 s: still open at 1.9 s,
    // closed by 2.1 s.
    openVideo(settings);
    h.seconds(1.9);
    EXPECT_EQ(events.back(), "opened");
    h.seconds(0.2);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(PlaceholderTest, HeadlessRunsDrawNothing) {
    AdService& ads = startedService();
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show();
    h.frames(1);
    EXPECT_TRUE(ads.fullScreenAdShowing());
    EXPECT_TRUE(drawnTexts(ads).empty());
}

}  // namespace
