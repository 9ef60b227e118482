#include "game/frontend/Ads/RewardedAds.h"

#include "engine/ads/ad_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/ManagerGeneraly.h"
#include "game/frontend/Ads/LevelAdsManager.h"
#include "game/frontend/Ads/LifePlusAdsVantor.h"

namespace game {
namespace {

using engine::log::info;
using State = RewardedAds::StateAds;

engine::ads::AdService* service(engine::World& w) {
    return w.system<engine::ads::AdService>();
}

}  // namespace

const char* RewardedAds::stateName(StateAds s) {
    switch (s) {
        case State::COINS_INTRO:
            return "COINS_INTRO";
        case State::COINS_STORE:
            return "COINS_STORE";
        case State::MISSILI_STORE:
            return "MISSILI_STORE";
        case State::MAGNETE_STORE:
            return "MAGNETE_STORE";
        case State::SHIELD_STORE:
            return "SHIELD_STORE";
        case State::LIFE_PLUS:
            return "LIFE_PLUS";
        case State::BONUS_COINS:
            return "BONUS_COINS";
        case State::NONE:
            return "NULL";
    }
    return "NULL";
}

void RewardedAds::onCreate() {
    stateAds = State::NONE;
    if (Instance && Instance.get() != this) {
        // The first wrapper of the run holds the ad service's events; a later copy steps aside.
        world().destroy(*this);
        return;
    }
    Instance = this;
}

void RewardedAds::onDestroy() {
    DisableAds();
}

void RewardedAds::EnableAds() {
    engine::ads::AdService* ads = service(world());
    if (!ads) {
        engine::log::warning("vantor-script: no ad service, rewarded videos are off");
        return;
    }
    if (!subscribed_) {
        subscribed_ = true;
        auto& video = ads->rewardedVideo();
        video.opened.add(*this, [this](const engine::ads::AdInfo& i) { onOpened(i.description()); });
        video.closed.add(*this, [this](const engine::ads::AdInfo& i) { onClosed(i.description()); });
        video.available.add(*this, [](const engine::ads::AdInfo& i) {
            info("vantor-script: I got RewardedVideoOnAdAvailable With AdInfo " + i.description());
        });
        video.unavailable.add(*this, [] { info("vantor-script: I got RewardedVideoOnAdUnavailable"); });
        video.showFailed.add(*this, [this](const engine::ads::AdError& e, const engine::ads::AdInfo& i) {
            onShowFailed(e.description(), i.description());
        });
        video.rewarded.add(*this, [this](const engine::ads::Placement& p, const engine::ads::AdInfo& i) {
            onRewarded(p.description(), i.description());
        });
        video.clicked.add(*this, [](const engine::ads::Placement& p, const engine::ads::AdInfo& i) {
            info("vantor-script: I got RewardedVideoOnAdClickedEvent With Placement" + p.description() +
                 "And AdInfo " + i.description());
        });
    }
    LoadVideoRewardAd();
}

void RewardedAds::DisableAds() {
    engine::ads::AdService* ads = service(world());
    if (!ads || !subscribed_) return;
    subscribed_ = false;
    auto& video = ads->rewardedVideo();
    video.opened.removeAll(*this);
    video.closed.removeAll(*this);
    video.available.removeAll(*this);
    video.unavailable.removeAll(*this);
    video.showFailed.removeAll(*this);
    video.rewarded.removeAll(*this);
    video.clicked.removeAll(*this);
}

void RewardedAds::LoadVideoRewardAd() {
    engine::ads::AdService* ads = service(world());
    if (!ads) return;
    ads->rewardedVideo().load();
    info("vantor-script: rewarded video load requested");
}

void RewardedAds::ShowRewardedAd() {
    engine::ads::AdService* ads = service(world());
    if (ads && ads->rewardedVideo().isAvailable()) {
        info("vantor-script: rewarded video available, showing it");
        rewardPaid_ = false;
        ads->rewardedVideo().show();
        return;
    }
    info("vantor-script: no rewarded video available");
    if (stateAds == State::NONE) return;
    if (stateAds == State::COINS_INTRO) {
        // The intro's own ad front end shows its notice; here only the next video is asked for.
        LoadVideoRewardAd();
        return;
    }
    if (LevelAdsManager* level = LevelAdsManager::instance.get()) level->LevelHandleAdNotAvailable();
    LoadVideoRewardAd();
    endedWithoutReward(stateAds);
}

void RewardedAds::onOpened(const std::string& adInfo) {
    info("vantor-script: I got RewardedVideoOnAdOpenedEvent With AdInfo " + adInfo);
    if (stateAds != State::NONE) pauseGame();
}

void RewardedAds::onClosed(const std::string& adInfo) {
    info("vantor-script: I got RewardedVideoOnAdClosedEvent With AdInfo " + adInfo);
    if (stateAds == State::COINS_INTRO) {
        resumeGame();
    } else if (inMission(stateAds)) {
        resumeGame();
        State s = stateAds;
        stateAds = State::NONE;
        if (!rewardPaid_) {
            // Closed early: a store button would stay pressed and the music paused until some notice ended.
            LevelAdsManager* level = LevelAdsManager::instance.get();
            if (level && s != State::LIFE_PLUS && s != State::BONUS_COINS) level->AdEndedWithoutReward();
            endedWithoutReward(s);
        }
    }
    rewardPaid_ = false;
    LoadVideoRewardAd();
}

void RewardedAds::onShowFailed(const std::string& error, const std::string& adInfo) {
    info("vantor-script: I got RewardedVideoOnAdShowFailedEvent With Error" + error + "And AdInfo " + adInfo);
    if (!inMission(stateAds)) return;
    if (LevelAdsManager* level = LevelAdsManager::instance.get())
        level->ShowNotification("Error displaying ad", 3);
    endedWithoutReward(stateAds);
}

void RewardedAds::onRewarded(const std::string& placement, const std::string& adInfo) {
    info("vantor-script: I got RewardedVideoOnAdRewardedEvent With Placement" + placement + "And AdInfo " +
         adInfo);
    if (stateAds == State::NONE) return;
    info("vantor-script: reward in scene " + world().sceneName() + " for " + stateName(stateAds));
    rewardPaid_ = true;
    startReward(stateAds);
}

void RewardedAds::startReward(StateAds s) {
    LevelAdsManager* level = LevelAdsManager::instance.get();
    switch (s) {
        case State::COINS_INTRO:
            // Paid by the intro's own ad front end.
            break;
        case State::COINS_STORE:
            if (level) level->startRoutine("RewardsAdsShowComplete_CoinsStoreAdd");
            break;
        case State::MISSILI_STORE:
            if (level) level->startRoutine("RewardsAdsShowComplete_MissiliAdd");
            break;
        case State::MAGNETE_STORE:
            if (level) level->startRoutine("RewardsAdsShowComplete_MagneteAdd");
            break;
        case State::SHIELD_STORE:
            if (level) level->startRoutine("RewardsAdsShowComplete_ShieldsAdd");
            break;
        case State::LIFE_PLUS:
            if (LifePlusAdsVantor* offer = LifePlusAdsVantor::instance.get())
                offer->startRoutine("RewardsAdsShowComplete_LifePlus");
            break;
        case State::BONUS_COINS:
            if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->startRoutine("AdsEndMissionRewards");
            break;
        case State::NONE:
            break;
    }
}

void RewardedAds::endedWithoutReward(StateAds s) {
    // The store buttons come back with the end of the notice that follows; these two would wait forever.
    switch (s) {
        case State::LIFE_PLUS:
            if (LifePlusAdsVantor* offer = LifePlusAdsVantor::instance.get())
                offer->startRoutine("NoExtraLifeSkippedAdsVantor");
            break;
        case State::BONUS_COINS:
            if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->AdsEndMissionNoReward();
            break;
        default:
            break;
    }
}

void RewardedAds::pauseGame() {
    if (LevelAdsManager* level = LevelAdsManager::instance.get(); level && inMission(stateAds))
        level->LevelPauseGameForAd();
    else
        world().time().setTimeScale(0);
}

void RewardedAds::resumeGame() {
    if (LevelAdsManager* level = LevelAdsManager::instance.get(); level && inMission(stateAds))
        level->LevelResumeGameAfterAd();
    else
        world().time().setTimeScale(1);
}

}  // namespace game
