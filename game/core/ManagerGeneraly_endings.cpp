// The mission end with its bonus (paid once, or tripled after an ad), the world end that unlocks the next
// world, the game over, and the buttons that leave the world scene.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ShipHealth.h"
#include "game/frontend/Ads/RewardedAds.h"

namespace game {
namespace {

// Positions in _audioEffectsLev; reordering that list means changing these.
constexpr std::size_t kPress = 0, kGameOver = 2, kVictory = 3;
constexpr int kBonusStep = 100;
// Sets the pace of the count: a bonus of 1000 takes 11 steps, a little over 0.8 seconds.
constexpr float kBonusStepSeconds = 0.075f;
constexpr const char* kWorldsScene = "Worlds";

// The flag has the opposite sense of the argument: false here sets enablePlayer to true.
void letRespawnWait(bool wait) {
    if (OnOffPlayer* o = OnOffPlayer::onOff.get()) o->enablePlayer = !wait;
}

}  // namespace

std::string ManagerGeneraly::bonusText(int value) {
    return "BONUS: " + std::to_string(value) + " COINS";
}

// Runs about seven seconds of timed captions before the count begins. Winner and Bonus run as
// routines of their own, so the jingle and the count do not hold this sequence up.
engine::Routine ManagerGeneraly::MissionEnd() {
    DisablePlayer();
    // The music plays on until the victory jingle.
    stopRoutine("MusicBkManager");
    stopRoutine("MusicBkMiniBoss");
    co_await engine::seconds(3);
    startRoutine("Winner");
    showPanel(endMissionPopup, true);
    // Both buttons stay off until the count is over; a press before then would pay whatever bonus
    // was left from the previous mission.
    setInteractable(endMissionBonus, false);
    setInteractable(adsEndMissionButton, false);
    setLabel(textEndMissionPanel, "VICTORY!!");
    co_await engine::seconds(1);
    setLabel(textEndMissionPanel, "MISSION COMPLETED!");
    co_await engine::seconds(1);
    setLabel(textEndMissionPanel, "RETURN TO THE BASE");
    co_await engine::seconds(1);
    // Bonus counts on from displayBonus, so it has to be zero before that routine starts.
    displayBonus = 0;
    setLabel(textBonusEndMissionPanel, bonusText(0));
    co_await engine::seconds(1);
    // Integer division: a score of 1234 gives 123 coins.
    bonus = score / 10;
    startRoutine("Bonus", Bonus(bonus, "mission"));
    // Saves the mission's progress while the panel is still open. The bonus is not in coins yet;
    // EndMissionPanel or AdsEndMissionRewards adds it and saves again.
    SaveDataLocal();
    letRespawnWait(false);
}

// The count runs alongside the captions here, instead of after them as in MissionEnd.
engine::Routine ManagerGeneraly::SaveDeadBoss() {
    DisablePlayer();
    challengeWorld = 1;
    co_await engine::seconds(3);
    startRoutine("Winner");
    showPanel(popUpEndWorld, true);
    setInteractable(endWorldBonus, false);
    bonus = score / 10;
    startRoutine("Bonus", Bonus(bonus, "world"));
    setLabel(textEndWorldPanel, "VICTORY!!");
    co_await engine::seconds(1);
    setLabel(textEndWorldPanel, "FREE WORLD CAPTAIN!");
    co_await engine::seconds(1);
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) {
        // The number of active worlds doubles as an index: with 3 active, entry 3 is the fourth
        // world. The checks keep it within the list and no higher than 9, so after the last world
        // nothing is unlocked.
        int next = g->worldsActiveCount;  // the index of the world after the one played
        if (next >= 0 && next <= 9 && next < static_cast<int>(g->worlds.size()) &&
            !g->worlds[static_cast<std::size_t>(next)])
            g->worlds[static_cast<std::size_t>(next)] = true;
    }
    // Must follow the unlock, which was written straight into the record and goes out with this
    // save.
    SaveDataLocal();
    letRespawnWait(false);
}

// The type selects both the label and the buttons that follow; any other string ends the routine
// without a step.
engine::Routine ManagerGeneraly::Bonus(int _bonus, std::string type) {
    const Label* label = type == "mission" ? &textBonusEndMissionPanel
                         : type == "world" ? &textBonusEndWorldPanel
                                           : nullptr;
    if (!label) co_return;
    // The first step always runs; the figure stops at the first hundred above the bonus.
    do {
        displayBonus += kBonusStep;
        setLabel(*label, bonusText(displayBonus));
        playOnEffects(_coinsEffect);
        co_await engine::seconds(kBonusStepSeconds);
    } while (displayBonus <= _bonus);
    // The button routines start only after the last step, so nothing is offered for collection
    // during the count.
    if (type == "mission") {
        startRoutine("ColorButtonCollectEndMission");
        startRoutine("ColorButtonAdsEndMission");
    } else {
        startRoutine("ColorButtonCollectEndWorld");
    }
}

// Stops the music, then leaves half a second of silence before the jingle. A clip list too short
// for it just stays silent.
engine::Routine ManagerGeneraly::Winner() {
    if (engine::audio::SoundSource* music = _audioSourceLevel.get()) music->stop();
    co_await engine::seconds(0.5f);
    if (kVictory < _audioEffectsLev.size()) playOnEffects(_audioEffectsLev[kVictory]);
}

// Pays the single bonus. The coins are added before the save so that the record includes them.
void ManagerGeneraly::EndMissionPanel() {
    playEffect(kPress);
    displayBonus = 0;
    coins += bonus;
    setLabel(textBonusEndMissionPanel, bonusText(0));
    SaveDataLocal();
    showCoins();
    endMissionForLeaderbords = true;
    showPanel(startMenu, true);
    showPanel(endMissionPopup, false);
    MusicBkIntro();
}

// Buttons and popup go off before the ad starts, so the single bonus cannot be collected while the
// triple one is pending.
void ManagerGeneraly::AdsEndMission() {
    playEffect(kPress);
    if (engine::audio::SoundSource* music = _audioSourceLevel.get()) music->pause();
    setInteractable(endMissionBonus, false);
    setInteractable(adsEndMissionButton, false);
    showPanel(endMissionPopup, false);
    RewardedAds* ads = RewardedAds::Instance.get();
    if (!ads) {
        AdsEndMissionNoReward();
        return;
    }
    // Set before the ad is shown, so the ad's outcome can be matched to this reward.
    ads->stateAds = RewardedAds::StateAds::BONUS_COINS;
    ads->ShowRewardedAd();
}

engine::Routine ManagerGeneraly::AdsEndMissionRewards() {
    displayBonus = 0;
    // Replaces the single bonus, not on top of it: 123 becomes 369.
    coins += 3 * bonus;
    setLabel(textBonusEndMissionPanel, bonusText(0));
    SaveDataLocal();
    showCoins();
    showPanel(startMenu, true);
    setInteractable(endMissionBonus, true);
    setInteractable(adsEndMissionButton, true);
    if (engine::audio::SoundSource* music = _audioSourceLevel.get()) music->resume();
    MusicBkIntro();
    co_await engine::seconds(1);
    if (RewardedAds* ads = RewardedAds::Instance.get()) ads->stateAds = RewardedAds::StateAds::NONE;
}

// bonus is left untouched, so either button still pays from the same figure.
void ManagerGeneraly::AdsEndMissionNoReward() {
    // The single bonus is still there to collect, or the ad to try again.
    showPanel(endMissionPopup, true);
    setInteractable(endMissionBonus, true);
    setInteractable(adsEndMissionButton, true);
    if (engine::audio::SoundSource* music = _audioSourceLevel.get()) music->resume();
    if (RewardedAds* ads = RewardedAds::Instance.get()) ads->stateAds = RewardedAds::StateAds::NONE;
}

void ManagerGeneraly::EndWorldPanel() {
    // Has to come before the payment: leaveScene makes the same test, but only after the coins
    // would have been added twice.
    if (leavingScene_) return;
    playEffect(kPress);
    displayBonus = 0;
    coins += bonus;
    setLabel(textBonusEndWorldPanel, bonusText(0));
    SaveDataLocal();
    showCoins();
    leaveScene(kWorldsScene);
}

engine::Routine ManagerGeneraly::GameOver() {
    if (engine::audio::SoundSource* music = _audioSourceLevel.get()) music->stop();
    co_await engine::seconds(2);
    SaveDataLocal();
    if (kGameOver < _audioEffectsLev.size()) playOnEffects(_audioEffectsLev[kGameOver]);
    co_await engine::seconds(1);
    showPanel(gameOverLabel, true);
    setLabel(textGameOver, "DEFEATED CAPTAIN!");
    // Stops the clock last, once all the waits above are over; leaveScene starts it again.
    setTimeScale(0);
}

void ManagerGeneraly::End_World_Panel_For_Game_Over() {
    if (leavingScene_) return;
    playEffect(kPress);
    // Lost while the world's boss was due: the next visit brings the boss after one more mission.
    if (challengeWorld >= numChallenges) {
        // With 5 challenges and a count of 5 the record goes back to 4. Lower counts are neither
        // changed nor saved here.
        challengeWorld -= 1;
        SaveDataLocal();
    }
    leaveScene(kWorldsScene);
}

void ManagerGeneraly::BackScene(const std::string& scene) {
    if (leavingScene_) return;
    playEffect(kPress);
    SaveDataLocal();
    leaveScene(scene);
}

bool ManagerGeneraly::leaveScene(const std::string& scene) {
    if (leavingScene_) return false;
    // A refused load leaves the flag down, so the buttons still work and the clock stays as it
    // was.
    leavingScene_ = world().loadScene(scene);
    // The game over or the pause panel stopped the clock; the next scene must not start stopped.
    if (leavingScene_) setTimeScale(1);
    return leavingScene_;
}

}  // namespace game
