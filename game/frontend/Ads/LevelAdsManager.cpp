/*
 * Runs the missions' four watch-ad buttons through one shared path. slot turns a Kind into a row
 * of names, amounts and pointers, and press, reward, bar and showBar work from that row, so the
 * public methods merely choose the Kind. A press puts the row's state on the rewarded-video
 * wrapper and pauses the music; the matching reward routine pays, starts the cooldown and
 * refreshes the bar. The end of a notice or an unpaid video gives pressed buttons back. The
 * pending reward, the music and the notice panel are shared by all four.
 */
#include "game/frontend/Ads/LevelAdsManager.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/online_services.h"
#include "game/core/ManagerGeneraly.h"
#include "game/frontend/Ads/TimerActiveButtonAds.h"

namespace game {

using State = RewardedAds::StateAds;

// One ad button with everything its press, reward and bar touch.
struct LevelAdsManager::AdButton {
    // The refresh routine is stopped and started by this name, so it must match the one registered
    // in describe.
    const char* barRoutine;
    State state;
    // Pointers to members instead of addresses: the timer is looked up again at each use, so a row
    // holds nothing that depends on one particular timer.
    float TimerActiveButtonAds::*progress;
    bool TimerActiveButtonAds::*running;
    void (ManagerGeneraly::*pay)(int);
    int amount;
    // Adds 0.1 s between giving the button back and clearing the pending reward; Missle is the one
    // kind that goes without it.
    bool waitsBeforeClearing;
    const char* rewardLog;  // nullptr: none
    // These point at the owner's own fields, so a copied row still acts on the real button and
    // bar, and a row must not outlive its LevelAdsManager.
    engine::Ref<engine::ui::Button>* button;
    engine::Ref<engine::ui::Label>* caption;
    engine::Ref<engine::Object>* barObject;
    engine::Ref<engine::ui::Image>* barImage;
    float* divisor;

    float progressNow() const {
        TimerActiveButtonAds* t = TimerActiveButtonAds::instance.get();
        // Without a timer the progress counts as 0, which shows the button as usable.
        return t ? t->*progress : 0;
    }
    ad_front::ButtonParts parts() const { return {button, caption, barObject, barImage, divisor}; }
};

void LevelAdsManager::describe(engine::Describe<LevelAdsManager>& d) {
    using L = LevelAdsManager;
    d.field("notificationPanel", &L::notificationPanel)
        .field("notificationText", &L::notificationText)
        .field("barCoinsAds", &L::barCoinsAds)
        .field("barMissleAds", &L::barMissleAds)
        .field("barMagneteAds", &L::barMagneteAds)
        .field("barShieldsAds", &L::barShieldsAds)
        .field("_barAdsCoins", &L::_barAdsCoins)
        .field("_barAdsMissle", &L::_barAdsMissle)
        .field("_barAdsMagnete", &L::_barAdsMagnete)
        .field("_barAdsShields", &L::_barAdsShields)
        .field("_coinsLevelAds", &L::_coinsLevelAds)
        .field("_missleLevelAds", &L::_missleLevelAds)
        .field("_magneteLevelAds", &L::_magneteLevelAds)
        .field("_shieldLevelAds", &L::_shieldLevelAds)
        .field("_textButtonCoinsAdsClick", &L::_textButtonCoinsAdsClick)
        .field("_textButtonMissleAdsClick", &L::_textButtonMissleAdsClick)
        .field("_textButtonMagneteAdsClick", &L::_textButtonMagneteAdsClick)
        .field("_textButtonShieldAdsClick", &L::_textButtonShieldAdsClick);
    d.method("CoinsClickRewardsAdsLevel", &L::CoinsClickRewardsAdsLevel)
        .method("MissleClickRewardsAdsLevel", &L::MissleClickRewardsAdsLevel)
        .method("MagneteClickRewardsAdsLevel", &L::MagneteClickRewardsAdsLevel)
        .method("ShieldClickRewardsAdsLevel", &L::ShieldClickRewardsAdsLevel)
        .method("SetBarCoins", &L::SetBarCoins)
        .method("SetBarMissle", &L::SetBarMissle)
        .method("SetBarMagnete", &L::SetBarMagnete)
        .method("SetBarShields", &L::SetBarShields);
    d.routine("RewardsAdsShowComplete_CoinsStoreAdd", &L::RewardsAdsShowComplete_CoinsStoreAdd)
        .routine("RewardsAdsShowComplete_MissiliAdd", &L::RewardsAdsShowComplete_MissiliAdd)
        .routine("RewardsAdsShowComplete_MagneteAdd", &L::RewardsAdsShowComplete_MagneteAdd)
        .routine("RewardsAdsShowComplete_ShieldsAdd", &L::RewardsAdsShowComplete_ShieldsAdd)
        .routine("BarAdsCoinsLevel", &L::BarAdsCoinsLevel)
        .routine("BarAdsMissle", &L::BarAdsMissle)
        .routine("BarAdsMagnete", &L::BarAdsMagnete)
        .routine("BarAdsShields", &L::BarAdsShields);
}

// Builds a fresh row on each call. A new Kind needs a row here, its routines registered in
// describe, and a place in the lists that start and giveButtonsBack walk through.
LevelAdsManager::AdButton LevelAdsManager::slot(Kind k) {
    using T = TimerActiveButtonAds;
    using M = ManagerGeneraly;
    switch (k) {
        case Kind::Coins:
            // Reads countTimeCoins, the field the intro's coins button reads as well, so a
            // cooldown started at one of them also shows at the other.
            return {.barRoutine = "BarAdsCoinsLevel",
                    .state = State::COINS_STORE,
                    .progress = &T::countTimeCoins,
                    .running = &T::_timerOnCoins,
                    .pay = &M::CoinsManagerAward,
                    .amount = 5000,
                    .waitsBeforeClearing = true,
                    .rewardLog = nullptr,
                    .button = &_coinsLevelAds,
                    .caption = &_textButtonCoinsAdsClick,
                    .barObject = &_barAdsCoins,
                    .barImage = &barCoinsAds,
                    .divisor = &maxBarCoins};
        case Kind::Missle:
            // A paid video calls MissiliManagerAward(9) and, with no second wait, clears the
            // pending reward right after the button returns.
            return {.barRoutine = "BarAdsMissle",
                    .state = State::MISSILI_STORE,
                    .progress = &T::countTimeMissle,
                    .running = &T::_timerOnMissle,
                    .pay = &M::MissiliManagerAward,
                    .amount = 9,
                    .waitsBeforeClearing = false,
                    .rewardLog = "RICOMPENSA ELARGITA: 9 MISSILI ADD",
                    .button = &_missleLevelAds,
                    .caption = &_textButtonMissleAdsClick,
                    .barObject = &_barAdsMissle,
                    .barImage = &barMissleAds,
                    .divisor = &maxBarMissle};
        case Kind::Magnete:
            return {.barRoutine = "BarAdsMagnete",
                    .state = State::MAGNETE_STORE,
                    .progress = &T::countTimeMagnete,
                    .running = &T::_timerOnMagnete,
                    .pay = &M::MagneteManagerAward,
                    .amount = 3,
                    .waitsBeforeClearing = true,
                    .rewardLog = "RICOMPENSA ELARGITA: 3 MAGNETE ADD",
                    .button = &_magneteLevelAds,
                    .caption = &_textButtonMagneteAdsClick,
                    .barObject = &_barAdsMagnete,
                    .barImage = &barMagneteAds,
                    .divisor = &maxBarMagnete};
        case Kind::Shields:
            // Shields is built after the switch, so that the function returns a row on every path.
            break;
    }
    return {.barRoutine = "BarAdsShields",
            .state = State::SHIELD_STORE,
            .progress = &T::countTimeShields,
            .running = &T::_timerOnShields,
            .pay = &M::ShieldManagerAward,
            .amount = 3,
            .waitsBeforeClearing = true,
            .rewardLog = "RICOMPENSA ELARGITA: 3 SHIELDS ADD",
            .button = &_shieldLevelAds,
            .caption = &_textButtonShieldAdsClick,
            .barObject = &_barAdsShields,
            .barImage = &barShieldsAds,
            .divisor = &maxBarShields};
}

void LevelAdsManager::start() {
    instance = this;
    adsLevelManager = world().find("AdsManager");
    // The bars start hidden and are shown by a refresh that finds a running cooldown.
    for (Kind k : {Kind::Coins, Kind::Missle, Kind::Magnete, Kind::Shields})
        if (engine::Object* b = slot(k).barObject->get()) b->setActive(false);
    maxBarCoins = 0;
}

// The component on the object found in start comes first, then the shared instance; null if
// neither is there.
RewardedAds* LevelAdsManager::rewardedAds() const {
    if (engine::Object* o = adsLevelManager.get())
        if (auto* r = o->getComponent<RewardedAds>()) return r;
    return RewardedAds::Instance.get();
}

void LevelAdsManager::playMusic() {
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    if (m && m->_audioSourceLevel) m->_audioSourceLevel->resume();
}

void LevelAdsManager::pauseMusic() {
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    if (m && m->_audioSourceLevel) m->_audioSourceLevel->pause();
}

void LevelAdsManager::CoinsClickRewardsAdsLevel() {
    press(Kind::Coins);
}
void LevelAdsManager::MissleClickRewardsAdsLevel() {
    press(Kind::Missle);
}
void LevelAdsManager::MagneteClickRewardsAdsLevel() {
    press(Kind::Magnete);
}
void LevelAdsManager::ShieldClickRewardsAdsLevel() {
    press(Kind::Shields);
}

void LevelAdsManager::press(Kind k) {
    // Checked before anything is changed, so an offline press leaves the button, the pending
    // reward and the music as they were.
    if (!engine::services::networkReachable()) {
        ShowNotification(kOffline, kNoticeSeconds);
        return;
    }
    RewardedAds* r = rewardedAds();
    // Another video is on its way: its reward must not change under it.
    if (r && r->busy()) return;
    AdButton b = slot(k);
    // Being non-interactable is also the mark by which giveButtonsBack later recognises the
    // pressed button.
    if (engine::ui::Button* button = b.button->get()) button->interactable = false;
    if (r) {
        // The wrapper must know the reward before the video is requested, in case its result comes
        // during the call.
        r->stateAds = b.state;
        r->ShowRewardedAd();
    } else {
        LevelHandleAdNotAvailable();  // its end gives the button back
    }
    // Also reached without a wrapper; the end of the unavailable notice then resumes the music
    // together with the button.
    pauseMusic();
}

// This and the three after it are plain functions that hand on the routine made by reward; they
// give each kind its own name to register in describe.
engine::Routine LevelAdsManager::RewardsAdsShowComplete_CoinsStoreAdd() {
    return reward(Kind::Coins);
}
engine::Routine LevelAdsManager::RewardsAdsShowComplete_MissiliAdd() {
    return reward(Kind::Missle);
}
engine::Routine LevelAdsManager::RewardsAdsShowComplete_MagneteAdd() {
    return reward(Kind::Magnete);
}
engine::Routine LevelAdsManager::RewardsAdsShowComplete_ShieldsAdd() {
    return reward(Kind::Shields);
}

// For Magnete this sets _timerOnMagnete, calls MagneteManagerAward(3), resumes the music, waits
// 0.2 s, restarts the bar, makes the button interactable, waits 0.1 s, clears the pending reward
// and writes the log line. The row is a local of the routine and so lasts across the waits.
engine::Routine LevelAdsManager::reward(Kind k) {
    AdButton b = slot(k);
    if (TimerActiveButtonAds* t = TimerActiveButtonAds::instance.get()) t->*b.running = true;
    // Paid before the first wait, so a routine stopped later has already delivered the reward.
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) (m->*b.pay)(b.amount);
    playMusic();
    // Scaled: this part waits for the video to close.
    co_await engine::seconds(0.2f);
    showBar(k);
    if (engine::ui::Button* button = b.button->get()) button->interactable = true;
    if (b.waitsBeforeClearing) co_await engine::seconds(0.1f);
    // Looked up again after the waits instead of being kept from before them, since the wrapper
    // may have changed or gone in the meantime.
    if (RewardedAds* r = rewardedAds()) r->stateAds = State::NONE;
    if (b.rewardLog) engine::log::info(b.rewardLog);
}

engine::Routine LevelAdsManager::BarAdsCoinsLevel() {
    return bar(Kind::Coins);
}
engine::Routine LevelAdsManager::BarAdsMissle() {
    return bar(Kind::Missle);
}
engine::Routine LevelAdsManager::BarAdsMagnete() {
    return bar(Kind::Magnete);
}
engine::Routine LevelAdsManager::BarAdsShields() {
    return bar(Kind::Shields);
}

engine::Routine LevelAdsManager::bar(Kind k) {
    AdButton b = slot(k);
    if (float progress = b.progressNow(); progress > 0) {
        ad_front::refreshBar(b.parts(), progress);
        co_await engine::seconds(0.01f);
    }
    // While the cooldown runs, a successor is started by name and this routine ends; the last link
    // draws the usable look and hides the bar.
    if (float progress = b.progressNow(); progress > 0)
        startRoutine(b.barRoutine);
    else
        ad_front::refreshBar(b.parts(), progress);
}

// Entry to the refresh chain for both a paid reward and an opened store panel. It sets the divisor
// to 1 first, because the refresh divides by it and the fill should equal the progress.
void LevelAdsManager::showBar(Kind k) {
    AdButton b = slot(k);
    *b.divisor = 1;
    // One refresh chain per button, however often a store panel opens.
    stopRoutine(b.barRoutine);
    // Also right with no cooldown running: the new routine skips its wait and goes straight to the
    // usable look.
    startRoutine(b.barRoutine);
}

// The names with and without the suffix lead to the same showBar call, so using both for one kind
// merely restarts its chain.
void LevelAdsManager::ClickAdsCoinsLevel_Singleton() {
    showBar(Kind::Coins);
}
void LevelAdsManager::ClickAdsMissleLevel_Singleton() {
    showBar(Kind::Missle);
}
void LevelAdsManager::ClickAdsMagneteLevel_Singleton() {
    showBar(Kind::Magnete);
}
void LevelAdsManager::ClickAdsShieldsLevel_Singleton() {
    showBar(Kind::Shields);
}
void LevelAdsManager::ClickAdsCoinsLevel() {
    showBar(Kind::Coins);
}
void LevelAdsManager::ClickAdsMissleLevel() {
    showBar(Kind::Missle);
}
void LevelAdsManager::ClickAdsMagneteLevel() {
    showBar(Kind::Magnete);
}
void LevelAdsManager::ClickAdsShieldsLevel() {
    showBar(Kind::Shields);
}

// The four setters write the fill directly; while a cooldown runs, the next refresh overwrites the
// value.
void LevelAdsManager::SetBarCoins(float v) {
    if (barCoinsAds) barCoinsAds->fillAmount = v;
}
void LevelAdsManager::SetBarMissle(float v) {
    if (barMissleAds) barMissleAds->fillAmount = v;
}
void LevelAdsManager::SetBarMagnete(float v) {
    if (barMagneteAds) barMagneteAds->fillAmount = v;
}
void LevelAdsManager::SetBarShields(float v) {
    if (barShieldsAds) barShieldsAds->fillAmount = v;
}

void LevelAdsManager::ShowNotification(const std::string& message, float duration) {
    // Stops the older notice, whose end would otherwise hide the new message early and give the
    // buttons back.
    if (notice_) stopRoutine(notice_);
    notice_ = startRoutine("Notice", Notice(message, duration));
}

// Takes its own copy of the message, since the routine goes on after the caller's string may be
// gone.
engine::Routine LevelAdsManager::Notice(std::string message, float duration) {
    if (notificationText) notificationText->text = message;
    if (notificationPanel) notificationPanel->setActive(true);
    co_await engine::seconds(duration);
    if (notificationPanel) notificationPanel->setActive(false);
    // A button pressed before an unavailable notice stays off while the panel is up and returns
    // here.
    giveButtonsBack();
    // Cleared at the end, so that the next notice does not try to stop a routine that has
    // finished.
    notice_ = {};
}

void LevelAdsManager::giveButtonsBack() {
    // The pressed kind is not recorded, so all four are tried. Where a button is already usable
    // nothing happens; with all four usable the pending reward and the music are left alone.
    for (Kind k : {Kind::Coins, Kind::Missle, Kind::Magnete, Kind::Shields}) {
        if (!ad_front::giveBack(slot(k).parts())) continue;
        if (RewardedAds* r = rewardedAds()) r->stateAds = State::NONE;
        playMusic();
    }
}

void LevelAdsManager::AdEndedWithoutReward() {
    giveButtonsBack();
}

void LevelAdsManager::LevelHandleAdNotAvailable() {
    ShowNotification(kUnavailable, kNoticeSeconds);
}

void LevelAdsManager::LevelPauseGameForAd() {
    // Stops scaled time, and with it the 0.2 s wait in reward, until the scale is raised again.
    world().time().setTimeScale(0);
    engine::log::info("vantor-script: Game paused for rewarded ad.");
}

void LevelAdsManager::LevelResumeGameAfterAd() {
    // Sets normal speed outright; a different scale in force before the pause is not restored.
    world().time().setTimeScale(1);
    engine::log::info("vantor-script: Game resumed after rewarded ad.");
}

}  // namespace game
