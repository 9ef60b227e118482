// Listeners of an ad event: tied to components that may be gone, failing, or removed while the event runs.
#include <stdexcept>

#include "tests/ads/ads_fixture.h"

using namespace adtest;

namespace {

// An empty component that serves as the owner of a subscription; the tests need only its lifetime
// and identity, not any behaviour.
class Handler : public engine::Component {};

TEST_F(AdsTest, AListenerWhoseComponentIsGoneIsSkipped) {
    AdEvent<int> event("test event");
    std::vector<std::string> heard;
    engine::Object& doomed = h.make("doomed");
    event.add(doomed.addComponent<Handler>(),
              [&](const int& v) { heard.push_back("doomed " + std::to_string(v)); });
    engine::Object& kept = h.make("kept");
    event.add(kept.addComponent<Handler>(),
              [&](const int& v) { heard.push_back("kept " + std::to_string(v)); });
    // Added without an owner, so no component's end can silence it.
    event.add([&](const int& v) { heard.push_back("free " + std::to_string(v)); });

    event.emit(1);
    h.world().destroy(doomed);
    h.frames(1);
    // Three were added; the one whose owner was destroyed no longer counts.
    EXPECT_EQ(event.size(), 2u);
    kept.setActive(false);  // switched off still hears: a subscription is not a frame step
    event.emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"doomed 1", "kept 1", "free 1", "kept 2", "free 2"}));
    // Skipping a listener whose owner is gone is normal, not a failure to log.
    EXPECT_EQ(h.log().countAtLevel(engine::log::Level::Error), 0);
}

TEST_F(AdsTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
    AdEvent<> event("test event");
    int ran = 0;
    // The owner still exists here, so the listener is called, and its EmptyRefError is logged like
    // any other exception.
    event.add(h.make("owner").addComponent<Handler>(), [] { throw engine::EmptyRefError("gone"); });
    event.add([] { throw std::runtime_error("boom"); });
    // Added last, so it runs only if the event goes on after both failures.
    event.add([&] { ++ran; });
    event.emit();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(h.log().countAtLevel(engine::log::Level::Error), 2);
    EXPECT_TRUE(h.log().contains("ads: a listener of \"test event\" failed: boom"));
}

TEST_F(AdsTest, ListenersRemovedWhileTheEventRunsAreNotCalled) {
    AdEvent<> event("test event");
    std::vector<std::string> heard;
    // Declared ahead because the first listener captures both ids by reference; they are filled in
    // by the time the event runs.
    ListenerId later = 0;
    ListenerId self = 0;
    self = event.add([&] {
        heard.push_back("first");
        // Removes a listener whose turn has not yet come in the running emit.
        event.remove(later);
        event.remove(self);
        event.add([&] { heard.push_back("added meanwhile"); });
    });
    later = event.add([&] { heard.push_back("later"); });
    event.emit();
    event.emit();
    // The first emit gives only "first": "later" is already removed and the new listener waits.
    // The second gives "added meanwhile" once, as the first listener removed itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added meanwhile"}));
}

TEST_F(AdsTest, RemoveAllTakesOnlyThatOwnersListeners) {
    AdEvent<> event("test event");
    int a = 0, b = 0;
    Handler& ownerA = h.make("a").addComponent<Handler>();
    event.add(ownerA, [&] { ++a; });
    event.add(ownerA, [&] { ++a; });
    event.add(h.make("b").addComponent<Handler>(), [&] { ++b; });
    // One call drops both of this owner's subscriptions; the other owner's count still reaches 1.
    event.removeAll(ownerA);
    event.emit();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

// A wrapper's component destroyed while its video is open: the close still comes to everyone else.
TEST_F(AdsTest, AVideoClosesSafelyAfterTheListeningComponentIsDestroyed) {
    AdService& ads = startedService({}, Mode::Desktop);
    engine::Object& wrapper = h.make("AdsManager");
    int wrapperHeard = 0;
    ads.rewardedVideo().closed.add(wrapper.addComponent<Handler>(), [&](const AdInfo&) { ++wrapperHeard; });
    ads.rewardedVideo().load();
    h.frames(1);
    ads.rewardedVideo().show();
    h.frames(1);
    // The video is already showing, so the close comes when the owner of this subscription is
    // gone.
    h.world().destroy(wrapper);
    h.seconds(3.2);
    EXPECT_EQ(wrapperHeard, 0);
    // The event still went out to the fixture's own record, so the zero above means a skipped
    // listener, not a missing close.
    EXPECT_EQ(events.back(), "closed");
}

}  // namespace
