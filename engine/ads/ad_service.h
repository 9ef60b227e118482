#pragma once
// The local ad mediation service: stands in for the phone's ad network with the same calls and events, so
// the game's ad code runs unchanged in tests, headless and desktop runs. Every event is delivered on the main
// loop, at the start of a frame after the call that caused it; nothing is called back from inside a call.
// Main thread only.
//
// A rewarded video or interstitial shows a full-screen placeholder ("Advertisement" and a countdown) for
// AdSettings::videoSeconds of real loop time in desktop runs, and closes in the next frame or so in headless
// runs. Find the service with world.system<engine::ads::AdService>().

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_settings.h"
#include "engine/ads/ad_types.h"
#include "engine/ads/banner.h"
#include "engine/ads/interstitial.h"
#include "engine/ads/rewarded_video.h"
#include "engine/core/system.h"
#include "engine/ui/draw_list.h"

namespace engine::ads {

class AdService : public System, public ui::DrawListSource {
public:
    // showPlaceholder: desktop runs draw the placeholder and time it; headless runs skip both.
    AdService(World& world, AdSettings settings, bool showPlaceholder);

    const AdSettings& settings() const { return settings_; }
    // Applies to what happens from now on: loads not yet asked, shows not yet started.
    void setSettings(AdSettings settings) { settings_ = std::move(settings); }

    // --- start-up ---
    // The application key comes from the game's design data. Success or failure follows as an event; a second
    // call is ignored. Loads asked for before success wait for it.
    void initialize(std::string_view appKey);
    bool isInitialized() const { return initialized_; }
    // Checks that the service is set up to serve ads and logs the result.
    bool checkIntegration();
    // The application went to the background (true) or came back: a placeholder's countdown holds meanwhile.
    void setApplicationPaused(bool paused) { paused_ = paused; }
    bool applicationPaused() const { return paused_; }

    AdEvent<InitConfiguration> initSucceeded{"ads initialisation succeeded"};
    AdEvent<AdError> initFailed{"ads initialisation failed"};
    AdEvent<ImpressionData> impressionData{"ad impression data"};

    // --- formats ---
    RewardedVideo& rewardedVideo() { return rewarded_; }
    // The service keeps a weak reference: dropping the last shared pointer ends the ad.
    std::shared_ptr<Banner> createBanner(BannerSettings settings);
    std::shared_ptr<Interstitial> createInterstitial(std::string adUnitId);

    // A rewarded video or interstitial is open (from the show until its closed event).
    bool fullScreenAdShowing() const { return showing_.has_value(); }

    // End of the run: undelivered events are dropped, listeners removed, nothing more is sent.
    void stop();

    // Loop step 1: moves loads and the open ad on, then delivers the events that are due.
    void input() override;
    // The placeholder and any shown banner, in desktop runs.
    void collect(std::vector<ui::DrawItem>& out) const override;

private:
    // The rewarded video or interstitial on the screen.
    struct FullScreenAd {
        AdFormat format;
        AdInfo info;
        std::string placement;
        std::weak_ptr<Interstitial> interstitial;
        double length = 0;  // real seconds it stays open
        double shownFor = 0;
        double lastTick = 0;
        bool pays = false;    // a rewarded video watched to the end
        bool opened = false;  // the opened event went out; the countdown runs from there
        bool ending = false;  // its closing events are queued
    };

    double now() const;
    void queue(std::function<void()> event) { queue_.push_back(std::move(event)); }
    void deliver();
    // Keeps the game's input off while the full-screen placeholder is up.
    void coverInput();
    void advance(double now);
    void advanceRewarded(double now);
    void advanceBanner(const std::shared_ptr<Banner>& banner, double now);
    void advanceInterstitial(const std::shared_ptr<Interstitial>& ad, double now);
    void advanceFullScreen(double now);
    // Why a show cannot start now, if it cannot.
    std::optional<AdError> showRefusal(bool ready) const;
    void open(FullScreenAd ad);
    double videoLength(bool pays) const;

    World& world_;
    AdSettings settings_;
    bool showPlaceholder_;
    enum class Start { NotAsked, Starting, Done, Failed } start_ = Start::NotAsked;
    bool initialized_ = false;
    bool paused_ = false;
    bool stopped_ = false;

    RewardedVideo rewarded_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::vector<std::weak_ptr<Interstitial>> interstitials_;
    std::optional<FullScreenAd> showing_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine::ads
