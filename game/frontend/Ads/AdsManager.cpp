/*
 * Runs the intro's coins button from the press to the end of its cooldown. A press marks
 * COINS_INTRO as the pending reward on the rewarded-video wrapper, asks for the video and pauses
 * the music. The reward routine then pays, starts the cooldown and restarts the bar's refresh
 * chain, while the end of a notice or an unpaid video gives the button back. The button's
 * interactable flag doubles as the record of a press; the cooldown itself lives in
 * TimerActiveButtonAds.
 */
#include "game/frontend/Ads/AdsManager.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/online_services.h"
#include "game/frontend/Ads/RewardedAds.h"
#include "game/frontend/Ads/TimerActiveButtonAds.h"
#include "game/frontend/IntroSceneScripts/ManagerIntro.h"

namespace game {

using State = RewardedAds::StateAds;

void AdsManager::describe(engine::Describe<AdsManager>& d) {
    using A = AdsManager;
    d.field("notificationPanel", &A::notificationPanel)
        .field("notificationText", &A::notificationText)
        .field("barCoinsAds", &A::barCoinsAds)
        .field("_barAdsCoins", &A::_barAdsCoins)
        .field("_coinsAds", &A::_coinsAds)
        .field("_textButtonCoinsAdsClick", &A::_textButtonCoinsAdsClick);
    d.method("ClickRewardsAds", &A::ClickRewardsAds).method("SetBarCoins", &A::SetBarCoins);
    d.routine("RewardsAdsShowComplete_CoinsIntroAdd", &A::RewardsAdsShowComplete_CoinsIntroAdd)
        .routine("BarAdsCoins", &A::BarAdsCoins);
}

void AdsManager::start() {
    instance = this;
    adsIntroManager = world().find("AdsManager");
    if (engine::Object* b = _barAdsCoins.get()) b->setActive(false);
    maxBarCoins = 0;
}

// Prefers the wrapper on the object found in start and falls back to the shared instance. The
// result can be null, so callers check it.
RewardedAds* AdsManager::rewardedAds() const {
    if (engine::Object* o = adsIntroManager.get())
        if (auto* r = o->getComponent<RewardedAds>()) return r;
    return RewardedAds::Instance.get();
}

void AdsManager::music(bool play) {
    ManagerIntro* intro = ManagerIntro::instance.get();
    engine::audio::SoundSource* source = intro ? intro->_audioSourceMusicIntro.get() : nullptr;
    if (!source) return;
    if (play)
        source->resume();
    else
        source->pause();
}

void AdsManager::ClickRewardsAds() {
    if (!engine::services::networkReachable()) {
        ShowNotification(ad_front::kOffline, ad_front::kNoticeSeconds);
        return;
    }
    RewardedAds* r = rewardedAds();
    // Leaves before the button or the pending reward is touched, so a video already under way
    // still pays what it was started for.
    if (r && r->busy()) return;
    if (engine::ui::Button* b = _coinsAds.get()) b->interactable = false;
    if (r) {
        // Set before the show call, so that a result arriving during that call already finds which
        // reward is due.
        r->stateAds = State::COINS_INTRO;
        r->ShowRewardedAd();
    } else {
        HandleAdNotAvailable();  // its end gives the button back
    }
    music(false);
}

engine::Routine AdsManager::RewardsAdsShowComplete_CoinsIntroAdd() {
    // The cooldown is switched on and the coins are paid before the wait, so stopping the routine
    // during the wait does not cost the player the reward.
    if (TimerActiveButtonAds* t = TimerActiveButtonAds::instance.get()) t->_timerOnCoins = true;
    if (ManagerIntro* intro = ManagerIntro::instance.get()) intro->CoinsManagerIntro(kRewardCoins, 0);
    music(true);
    // Scaled: this part waits for the video to close.
    co_await engine::seconds(0.2f);
    ClickAdsIntroCoins();
    if (engine::ui::Button* b = _coinsAds.get()) b->interactable = true;
    if (RewardedAds* r = rewardedAds()) r->stateAds = State::NONE;
}

engine::Routine AdsManager::BarAdsCoins() {
    auto progress = [] {
        TimerActiveButtonAds* t = TimerActiveButtonAds::instance.get();
        return t ? t->countTimeCoins : 0.0f;
    };
    // The progress is read before the wait to draw it and again afterwards to decide: above zero a
    // successor starts under the same name, otherwise the button gets its usable look. With no
    // cooldown running there is no wait at all.
    if (float p = progress(); p > 0) {
        ad_front::refreshBar(parts(), p);
        co_await engine::seconds(0.01f);
    }
    if (float p = progress(); p > 0)
        startRoutine("BarAdsCoins");
    else
        ad_front::refreshBar(parts(), p);
}

void AdsManager::ClickAdsIntroCoins() {
    // A divisor of 1 makes the fill equal to the progress. As start leaves it at 0, it has to be
    // set before a refresh divides by it.
    maxBarCoins = 1;
    // One refresh chain, however often the store opens.
    stopRoutine("BarAdsCoins");
    startRoutine("BarAdsCoins");
}

void AdsManager::ClickAdsIntroCoins_Singleton() {
    ClickAdsIntroCoins();
}

void AdsManager::SetBarCoins(float v) {
    if (barCoinsAds) barCoinsAds->fillAmount = v;
}

void AdsManager::ShowNotification(const std::string& message, float duration) {
    // An older notice left running would hide the panel under the new message and give the button
    // back too soon.
    if (notice_) stopRoutine(notice_);
    notice_ = startRoutine("Notice", Notice(message, duration));
}

// The message is taken by value because the routine lives on after the call that started it; a
// reference could dangle across the wait.
engine::Routine AdsManager::Notice(std::string message, float duration) {
    if (notificationText) notificationText->text = message;
    if (notificationPanel) notificationPanel->setActive(true);
    co_await engine::seconds(duration);
    if (notificationPanel) notificationPanel->setActive(false);
    giveButtonBack();
    notice_ = {};
}

void AdsManager::giveButtonBack() {
    // A usable button means there is no press to undo, so the pending reward and the music stay
    // untouched.
    if (!ad_front::giveBack(parts())) return;
    if (RewardedAds* r = rewardedAds()) r->stateAds = State::NONE;
    music(true);
}

void AdsManager::AdEndedWithoutReward() {
    giveButtonBack();
    // Clears the pending reward also where giveButtonBack returned early because the button was
    // already usable.
    if (RewardedAds* r = rewardedAds()) r->stateAds = State::NONE;
}

void AdsManager::HandleAdNotAvailable() {
    ShowNotification(ad_front::kUnavailable, ad_front::kNoticeSeconds);
}

void AdsManager::PauseGameForAd() {
    // At scale 0 scaled waits stand still, which holds the reward routine's 0.2 s until the scale
    // is 1 again.
    world().time().setTimeScale(0);
    engine::log::info("vantor-script: Game paused for rewarded ad.");
}

void AdsManager::ResumeGameAfterAd() {
    world().time().setTimeScale(1);
    engine::log::info("vantor-script: Game resumed after rewarded ad.");
}

}  // namespace game
