/*
 * Shows an interstitial and releases the caller waiting for it at most once. EnableAds creates the
 * ad, attaches the handlers and loads; ShowInterstitial keeps the callback and raises waiting_,
 * and the closed, display-failed and load-failed events lead to complete, which runs it. waiting_
 * spans the time from the request to its end and keeps a second request from replacing the first
 * one's callback.
 */
#include "game/frontend/Ads/InterstitialAds.h"

#include "engine/ads/ad_service.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/frontend/Ads/AdEventLog.h"

namespace game {
using engine::log::info;

void InterstitialAds::describe(engine::Describe<InterstitialAds>& d) {
    using I = InterstitialAds;
    d.field("interstitialAdUnitId", &I::interstitialAdUnitId);
    d.method("EnableAds", &I::EnableAds)
        .method("LoadInterstitial", &I::LoadInterstitial)
        .method("ShowInterstitial", &I::ShowInterstitialNow);
}

void InterstitialAds::onCreate() {
    if (Instance && Instance.get() != this) {
        world().destroy(*this);
        return;
    }
    Instance = this;
}

void InterstitialAds::onDestroy() {
    interstitialAd.reset();
}

void InterstitialAds::EnableAds() {
    auto* ads = world().system<engine::ads::AdService>();
    if (!ads) {
        engine::log::warning("vantor-script: no ad service, interstitials are off");
        return;
    }
    interstitialAd = ads->createInterstitial(interstitialAdUnitId);
    auto& a = *interstitialAd;
    a.loaded.add(*this, [](const engine::ads::AdInfo& i) {
        logAdEvent("InterstitialOnAdLoadedEvent", i.description());
    });
    a.loadFailed.add(*this, [this](const engine::ads::AdError& e) {
        info("vantor-script: I got InterstitialOnAdLoadFailedEvent With Error " + e.description());
        // Whoever waits for this ad goes on without it.
        if (waiting_) complete();
    });
    a.displayed.add(*this, [this](const engine::ads::AdInfo& i) {
        logAdEvent("InterstitialOnAdDisplayedEvent", i.description());
        // The next ad is requested as soon as this one is on screen, to have it ready for a later
        // show.
        LoadInterstitial();
    });
    a.displayFailed.add(*this, [this](const engine::ads::AdError& e, const engine::ads::AdInfo& i) {
        info("vantor-script: I got InterstitialOnAdDisplayFailedEvent With Error " + e.description() +
             "And AdInfo " + i.description());
        complete();
    });
    a.clicked.add(*this, [](const engine::ads::AdInfo& i) {
        logAdEvent("InterstitialOnAdClickedEvent", i.description());
    });
    a.closed.add(*this, [this](const engine::ads::AdInfo& i) {
        logAdEvent("InterstitialOnAdClosedEvent", i.description());
        complete();
    });
    a.infoChanged.add(*this, [](const engine::ads::AdInfo& i) {
        logAdEvent("InterstitialOnAdInfoChangedEvent", i.description());
    });
    LoadInterstitial();
}

void InterstitialAds::LoadInterstitial() {
    if (interstitialAd)
        interstitialAd->load();
    else
        info("vantor-script: no interstitial to load");
}

// The callback may run inside this call, when another show is pending or no ad is ready, or later
// from an event. Callers must be prepared for both.
void InterstitialAds::ShowInterstitial(std::function<void()> callback) {
    if (waiting_) {
        // The ad on its way keeps its own caller; this one goes on at once.
        info("vantor-script: an interstitial is already on its way");
        if (callback) callback();
        return;
    }
    onAdCompleteCallback = std::move(callback);
    if (interstitialAd && interstitialAd->isReady()) {
        // Raised before show, because complete ignores an end that is reported while the flag is
        // down.
        waiting_ = true;
        interstitialAd->show();
        return;
    }
    info("vantor-script: the interstitial is not ready");
    // Not shown is over as well: the caller goes on.
    waiting_ = true;
    // Goes through complete as a finished ad does; without the raised flag it would return early
    // and the caller would be left waiting.
    complete();
}

void InterstitialAds::complete() {
    if (!waiting_) return;
    // The flag is lowered and the callback moved out before it runs, so the callback can itself
    // request another interstitial without being turned away or having its own callback wiped
    // afterwards.
    waiting_ = false;
    auto callback = std::move(onAdCompleteCallback);
    // A moved-from std::function is not guaranteed to be empty, so it is emptied explicitly.
    onAdCompleteCallback = nullptr;
    if (callback) callback();
}

}  // namespace game
