/*
 * Runs the countdown on the offer panel and settles its single answer, either by handing over to
 * the rewarded video or by asking for the game over. LifePlus opens the panel and starts
 * CountDown; both buttons and the countdown's end check answered_, so only the first of them acts.
 * After an acceptance RewardedAds takes over and starts one of the last two routines, for a paid
 * or an unpaid video. The manager, the ship and the ad layer are looked up at each use and may be
 * absent.
 */
#include "game/frontend/Ads/LifePlusAdsVantor.h"

#include <string>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/online_services.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/Player_Script.h"
#include "game/frontend/Ads/LevelAdsManager.h"
#include "game/frontend/Ads/RewardedAds.h"

namespace game {
namespace {

void showOfferPanel(bool on) {
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    if (m && m->panelLifePlus) m->panelLifePlus->setActive(on);
}

void levelMusic(bool play) {
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    if (!m || !m->_audioSourceLevel) return;
    if (play)
        m->_audioSourceLevel->resume();
    else
        m->_audioSourceLevel->pause();
}

}  // namespace

void LifePlusAdsVantor::describe(engine::Describe<LifePlusAdsVantor>& d) {
    using L = LifePlusAdsVantor;
    d.field("countDownText", &L::countDownText).field("timeExitGame", &L::timeExitGame);
    d.method("LifePlusAddStart", &L::LifePlusAddStart).method("ExitNoExtraLife", &L::ExitNoExtraLife);
    // RewardedAds starts the last two routines by these names, and this class starts others the
    // same way, so a renamed entry must be changed at those calls too.
    d.routine("LifePlus", &L::LifePlus)
        .routine("CountDown", &L::CountDown)
        .routine("LifePlusAdsShow", &L::LifePlusAdsShow)
        .routine("RewardsAdsShowComplete_LifePlus", &L::RewardsAdsShowComplete_LifePlus)
        .routine("NoExtraLifeSkippedAdsVantor", &L::NoExtraLifeSkippedAdsVantor);
}

engine::Routine LifePlusAdsVantor::LifePlus() {
    answered_ = false;
    levelMusic(false);
    co_await engine::seconds(2);
    showOfferPanel(true);
    startRoutine("CountDown");
}

engine::Routine LifePlusAdsVantor::CountDown() {
    if (countDownText) countDownText->text = std::to_string(timeExitGame);
    co_await engine::seconds(1);
    if (timeExitGame > 0) {
        --timeExitGame;
        co_await engine::seconds(0.5f);
        if (countDownText) countDownText->text = std::to_string(timeExitGame);
        startRoutine("CountDown");
        co_return;
    }
    // The player who accepted has left the end to the video.
    if (!answered_) ExitNoExtraLife();
}

void LifePlusAdsVantor::LifePlusAddStart() {
    if (answered_) return;
    answered_ = true;
    startRoutine("LifePlusAdsShow");
}

engine::Routine LifePlusAdsVantor::LifePlusAdsShow() {
    Player_Script* ship = Player_Script::singleton.get();
    if (ship) ship->lifePlus = false;
    if (engine::services::networkReachable()) {
        co_await engine::seconds(0.5f);
        showOfferPanel(false);
        RewardedAds* r = RewardedAds::Instance.get();
        if (!r) {
            // No ad layer in this scene: the offer cannot be paid.
            endWithGameOver();
            co_return;
        }
        // Set before the call, because ShowRewardedAd reads stateAds to know whom the video is
        // for. With no video ready it starts NoExtraLifeSkippedAdsVantor itself, so this path does
        // not end the game here.
        r->stateAds = RewardedAds::StateAds::LIFE_PLUS;
        r->ShowRewardedAd();
        co_return;
    }
    showOfferPanel(false);
    co_await engine::seconds(0.5f);
    if (LevelAdsManager* level = LevelAdsManager::instance.get())
        level->ShowNotification(LevelAdsManager::kOffline, LevelAdsManager::kNoticeSeconds);
    // The game over comes 4 seconds after the panel closes: 0.5 before the notice and 3.5 from its
    // start.
    co_await engine::seconds(3.5f);
    endWithGameOver();
}

void LifePlusAdsVantor::ExitNoExtraLife() {
    if (answered_) return;
    answered_ = true;
    endWithGameOver();
}

void LifePlusAdsVantor::endWithGameOver() {
    showOfferPanel(false);
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->startRoutine("GameOver");
}

// The ship returns first, the music follows after 0.5 seconds, and stateAds is cleared 2 seconds
// after that.
engine::Routine LifePlusAdsVantor::RewardsAdsShowComplete_LifePlus() {
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->ActivePlayer();
    co_await engine::seconds(0.5f);
    levelMusic(true);
    co_await engine::seconds(2);
    if (RewardedAds* r = RewardedAds::Instance.get()) r->stateAds = RewardedAds::StateAds::NONE;
    engine::log::info("RICOMPENSA ELARGITA: 1 VITA EXTRA");
}

engine::Routine LifePlusAdsVantor::NoExtraLifeSkippedAdsVantor() {
    if (RewardedAds* r = RewardedAds::Instance.get()) r->stateAds = RewardedAds::StateAds::NONE;
    co_await engine::seconds(1);
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->startRoutine("GameOver");
}

}  // namespace game
