/*
 * Owns one banner of the ad service and logs the events it reports. The first instance claims the
 * shared reference; EnableAds then builds the banner, attaches the log handlers and starts the
 * first load. Until EnableAds has succeeded, the load, show and hide calls do nothing.
 */
#include "game/frontend/Ads/BannerAds.h"

#include "engine/ads/ad_service.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/frontend/Ads/AdEventLog.h"

namespace game {
using engine::log::info;

void BannerAds::describe(engine::Describe<BannerAds>& d) {
    using B = BannerAds;
    d.field("bannerAdUnitId", &B::bannerAdUnitId);
    d.method("EnableAds", &B::EnableAds)
        .method("LoadBanner", &B::LoadBanner)
        .method("ShowBanner", &B::ShowBanner)
        .method("HideBanner", &B::HideBanner);
}

void BannerAds::onCreate() {
    if (Instance && Instance.get() != this) {
        world().destroy(*this);
        return;
    }
    Instance = this;
}

void BannerAds::onDestroy() {
    // The banner is held by a shared pointer, so dropping this reference need not end it; it is
    // told to go explicitly first.
    if (bannerAd) bannerAd->destroy();
    bannerAd.reset();
}

void BannerAds::EnableAds() {
    auto* ads = world().system<engine::ads::AdService>();
    if (!ads) {
        engine::log::warning("vantor-script: no ad service, the banner is off");
        return;
    }
    // A repeated call replaces the banner, and the old one is taken down first so that the two do
    // not exist side by side.
    if (bannerAd) bannerAd->destroy();
    engine::ads::BannerSettings settings;
    settings.adUnitId = bannerAdUnitId;
    // Asks for the banner to appear once loaded, so the load at the end needs no ShowBanner after
    // it.
    settings.showWhenLoaded = true;
    bannerAd = ads->createBanner(settings);
    auto& b = *bannerAd;
    // The handlers go on before the first load, so that its outcome is logged too.
    b.loaded.add(*this,
                 [](const engine::ads::AdInfo& i) { logAdEvent("BannerOnAdLoadedEvent", i.description()); });
    b.loadFailed.add(*this, [](const engine::ads::AdError& e) {
        info("vantor-script: I got BannerOnAdLoadFailedEvent With Error " + e.description());
    });
    b.displayed.add(
        *this, [](const engine::ads::AdInfo& i) { logAdEvent("BannerOnAdDisplayedEvent", i.description()); });
    b.clicked.add(
        *this, [](const engine::ads::AdInfo& i) { logAdEvent("BannerOnAdClickedEvent", i.description()); });
    b.collapsed.add(
        *this, [](const engine::ads::AdInfo& i) { logAdEvent("BannerOnAdCollapsedEvent", i.description()); });
    b.leftApplication.add(*this, [](const engine::ads::AdInfo& i) {
        logAdEvent("BannerOnAdLeftApplicationEvent", i.description());
    });
    b.expanded.add(
        *this, [](const engine::ads::AdInfo& i) { logAdEvent("BannerOnAdExpandedEvent", i.description()); });
    LoadBanner();
}

void BannerAds::LoadBanner() {
    if (bannerAd) bannerAd->load();
}

void BannerAds::ShowBanner() {
    if (bannerAd) bannerAd->show();
}

void BannerAds::HideBanner() {
    if (bannerAd) bannerAd->hide();
}

}  // namespace game
