/*
 * Shows rewarded videos for whichever feature set stateAds, and sends the outcome back to that
 * feature as a reward or as an ending without one. ShowRewardedAd copies the state into shownFor_,
 * because a mission's stateAds is cleared when the video closes while its reward may still be on
 * the way. The service's events then drive the rest: opening pauses the game, closing resumes it
 * and loads the next video, and rewardPaid_ limits each video to one payment. LateReward decides,
 * some frames after an unpaid close, that no reward is coming.
 */
#include "game/frontend/Ads/RewardedAds.h"

#include "engine/ads/ad_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/ManagerGeneraly.h"
#include "game/frontend/Ads/AdButtonBar.h"
#include "game/frontend/Ads/AdsManager.h"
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
    // Reached only by a value outside the enum; the switch has no default, so each listed state
    // has its own case.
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

// Also runs for a rejected second copy, where DisableAds returns early if that copy never
// subscribed.
void RewardedAds::onDestroy() {
    DisableAds();
}

// May be called again: subscribed_ keeps the handlers from being added twice, which would run each
// event's code twice, and a repeated call only asks for another load.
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

// Each event subscribed in EnableAds has its removal here, so a handler added there needs a
// matching line. Clearing subscribed_ lets EnableAds subscribe afresh.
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
    // Stays true from show() until the closed or failed event, so a second request in between does
    // not start another video.
    if (showing_) {
        info("vantor-script: a rewarded video is already on its way");
        return;
    }
    engine::ads::AdService* ads = service(world());
    if (ads && ads->rewardedVideo().isAvailable()) {
        info("vantor-script: rewarded video available, showing it");
        showing_ = true;
        // Everything left from the previous video is reset before show(). If its LateReward kept
        // running, it could see awaitingLateReward_ set again by this video's close and give up on
        // the reward too early.
        shownFor_ = stateAds;
        rewardPaid_ = false;
        awaitingLateReward_ = false;
        stopRoutine("LateReward");
        ads->rewardedVideo().show();
        return;
    }
    info("vantor-script: no rewarded video available");
    // With no feature waiting there is nobody to notify.
    if (stateAds == State::NONE) return;
    if (stateAds == State::COINS_INTRO) {
        if (AdsManager* intro = AdsManager::instance.get()) intro->HandleAdNotAvailable();
    } else if (LevelAdsManager* level = LevelAdsManager::instance.get()) {
        level->LevelHandleAdNotAvailable();
    }
    LoadVideoRewardAd();
    // The notice is already out, so true keeps the intro and the store from being told again.
    // LIFE_PLUS and BONUS_COINS ignore the flag and still get their ending, without which the
    // extra-life offer would never reach its game over.
    endedWithoutReward(stateAds, true);
}

void RewardedAds::onOpened(const std::string& adInfo) {
    info("vantor-script: I got RewardedVideoOnAdOpenedEvent With AdInfo " + adInfo);
    if (stateAds != State::NONE) pauseGame();
}

void RewardedAds::onClosed(const std::string& adInfo) {
    info("vantor-script: I got RewardedVideoOnAdClosedEvent With AdInfo " + adInfo);
    showing_ = false;
    // Must come before stateAds is cleared, since resumeGame uses it to find the manager that
    // paused the game.
    if (stateAds != State::NONE) resumeGame();
    // The intro's state waits for its reward or its notice; the mission's ends with the video.
    if (inMission(stateAds)) stateAds = State::NONE;
    LoadVideoRewardAd();
    // A reward that came before the close has set rewardPaid_, so no wait is needed. Otherwise the
    // unpaid ending is put off, because the service may report the reward after the close.
    if (!rewardPaid_ && shownFor_ != State::NONE) {
        awaitingLateReward_ = true;
        startRoutine("LateReward", LateReward());
    }
}

engine::Routine RewardedAds::LateReward() {
    for (int i = 0; i < kLateRewardFrames; ++i)
        co_await engine::nextFrame();
    // Cleared when the reward has arrived or a new video has started; in both cases this ending no
    // longer applies.
    if (!awaitingLateReward_) co_return;
    awaitingLateReward_ = false;
    info(std::string("vantor-script: the video closed without its reward for ") + stateName(shownFor_));
    endedWithoutReward(shownFor_, false);
}

// The video never played, so there is no late reward to wait for and the ending follows at once.
// The notice goes out first, and true tells endedWithoutReward so.
void RewardedAds::onShowFailed(const std::string& error, const std::string& adInfo) {
    info("vantor-script: I got RewardedVideoOnAdShowFailedEvent With Error" + error + "And AdInfo " + adInfo);
    showing_ = false;
    if (stateAds == State::NONE) return;
    showNotice(stateAds, ad_front::kShowFailed);
    endedWithoutReward(stateAds, true);
}

void RewardedAds::onRewarded(const std::string& placement, const std::string& adInfo) {
    info("vantor-script: I got RewardedVideoOnAdRewardedEvent With Placement" + placement + "And AdInfo " +
         adInfo);
    // One reward per watched video, also when the service reports it after the close.
    State s = stateAds != State::NONE ? stateAds : (awaitingLateReward_ ? shownFor_ : State::NONE);
    if (s == State::NONE || rewardPaid_) return;
    // Marked before the reward starts, and the pending wait is stopped, so the same video cannot
    // also be reported as unpaid.
    rewardPaid_ = true;
    awaitingLateReward_ = false;
    stopRoutine("LateReward");
    info("vantor-script: reward in scene " + world().sceneName() + " for " + stateName(s));
    startReward(s);
}

// Only starts the routine by name on the manager that owns the reward; the amounts and the
// clean-up are left to that routine. A manager absent from the current scene is skipped.
void RewardedAds::startReward(StateAds s) {
    LevelAdsManager* level = LevelAdsManager::instance.get();
    switch (s) {
        case State::COINS_INTRO:
            if (AdsManager* intro = AdsManager::instance.get())
                intro->startRoutine("RewardsAdsShowComplete_CoinsIntroAdd");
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

// noticeShown is true when the player has already been given a message for this ending. It matters
// only to the intro and the four store states; the extra life and the mission bonus must be
// settled either way.
void RewardedAds::endedWithoutReward(StateAds s, bool noticeShown) {
    switch (s) {
        case State::COINS_INTRO:
            if (AdsManager* intro = AdsManager::instance.get(); intro && !noticeShown)
                intro->AdEndedWithoutReward();
            break;
        case State::COINS_STORE:
        case State::MISSILI_STORE:
        case State::MAGNETE_STORE:
        case State::SHIELD_STORE:
            if (LevelAdsManager* level = LevelAdsManager::instance.get(); level && !noticeShown)
                level->AdEndedWithoutReward();
            break;
        case State::LIFE_PLUS:
            // Without the life the offer ends in the game over.
            if (LifePlusAdsVantor* offer = LifePlusAdsVantor::instance.get())
                offer->startRoutine("NoExtraLifeSkippedAdsVantor");
            break;
        case State::BONUS_COINS:
            // The single bonus is still there to collect.
            if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->AdsEndMissionNoReward();
            break;
        case State::NONE:
            break;
    }
}

// Every state but COINS_INTRO uses the mission's panel, including LIFE_PLUS and BONUS_COINS.
void RewardedAds::showNotice(StateAds s, const char* message) {
    if (s == State::COINS_INTRO) {
        if (AdsManager* intro = AdsManager::instance.get())
            intro->ShowNotification(message, ad_front::kNoticeSeconds);
    } else if (LevelAdsManager* level = LevelAdsManager::instance.get()) {
        level->ShowNotification(message, ad_front::kNoticeSeconds);
    }
}

// resumeGame repeats these branches in the same order, so a change to one must be made in the
// other, or one manager would pause the game and another resume it. Without the matching manager
// the time scale is set directly: 0 here and 1 on resume, whatever it was before.
void RewardedAds::pauseGame() {
    AdsManager* intro = AdsManager::instance.get();
    LevelAdsManager* level = LevelAdsManager::instance.get();
    if (stateAds == State::COINS_INTRO && intro)
        intro->PauseGameForAd();
    else if (inMission(stateAds) && level)
        level->LevelPauseGameForAd();
    else
        world().time().setTimeScale(0);
}

void RewardedAds::resumeGame() {
    AdsManager* intro = AdsManager::instance.get();
    LevelAdsManager* level = LevelAdsManager::instance.get();
    if (stateAds == State::COINS_INTRO && intro)
        intro->ResumeGameAfterAd();
    else if (inMission(stateAds) && level)
        level->LevelResumeGameAfterAd();
    else
        world().time().setTimeScale(1);
}

}  // namespace game
