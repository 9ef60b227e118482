/*
 * Brings the ad service up. The first instance claims the shared reference and survives scene
 * loads; its start then listens for pause changes and initialises the service with the Android
 * key. The outcome arrives through events: success sets the flag, attaches the impression log and
 * lets the rewarded-video wrapper begin, while failure clears the flag and logs.
 */
#include "game/frontend/Ads/AdsInitializer.h"

#include "engine/ads/ad_service.h"
#include "engine/core/application.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/frontend/Ads/RewardedAds.h"

namespace game {

using engine::log::info;

void AdsInitializer::describe(engine::Describe<AdsInitializer>& d) {
    d.field("androidAppKey", &AdsInitializer::androidAppKey).field("iosAppKey", &AdsInitializer::iosAppKey);
}

void AdsInitializer::onCreate() {
    if (Instance && Instance.get() != this) {
        world().destroy(object());
        return;
    }
    Instance = this;
    world().keepAcrossLoads(object());
    isInitialized = false;
}

void AdsInitializer::start() {
    // A duplicate that reaches this point before its destruction takes effect must neither
    // register a listener nor initialise the service a second time.
    if (Instance.get() != this) return;
    // The listener captures a reference instead of a raw this and checks it on each call, so it
    // does not depend on the component still being there.
    engine::Ref<AdsInitializer> self(this);
    pauseListener_ = engine::application::addPauseListener([self](bool paused) {
        if (AdsInitializer* a = self.get()) a->OnApplicationPaused(paused);
    });
    InitializeAds();
}

void AdsInitializer::onDestroy() {
    // Zero means no listener was registered, as for a duplicate that left start early.
    if (pauseListener_) engine::application::removePauseListener(pauseListener_);
    pauseListener_ = 0;
}

void AdsInitializer::OnApplicationPaused(bool paused) {
    if (engine::ads::AdService* ads = world().system<engine::ads::AdService>())
        ads->setApplicationPaused(paused);
}

void AdsInitializer::InitializeAds() {
    appKey = androidAppKey;
    if (engine::ads::AdService* ads = world().system<engine::ads::AdService>()) ads->checkIntegration();
    InitAdMediation();
}

void AdsInitializer::InitAdMediation() {
    engine::ads::AdService* ads = world().system<engine::ads::AdService>();
    if (!ads) {
        engine::log::warning("vantor-script: no ad service in this run");
        return;
    }
    // The handlers are added once per instance and before initialize, so an early result finds
    // them in place; a repeated call only initialises again.
    if (!subscribed_) {
        subscribed_ = true;
        ads->initSucceeded.add(*this, [this, ads](const engine::ads::InitConfiguration& config) {
            info("Initialization completed successfully with config: " + config.description());
            isInitialized = true;
            ads->impressionData.add(*this, [](const engine::ads::ImpressionData& data) {
                // What the ad network reports about the player stays out of a release build's log.
                engine::log::debugInfo("vantor - script: I got ImpressionDataReadyEvent ToString(): " +
                                       data.description());
                engine::log::debugInfo("vantor - script: I got ImpressionDataReadyEvent allData: " +
                                       data.allData());
            });
            if (RewardedAds* rewarded = RewardedAds::Instance.get()) rewarded->EnableAds();
        });
        ads->initFailed.add(*this, [this](const engine::ads::AdError& e) {
            info("Initialization failed with error: " + e.description());
            isInitialized = false;
        });
    }
    ads->initialize(appKey);
}

}  // namespace game
