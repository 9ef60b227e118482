// Score, spare ships, consumables, the mission counter and the HUD labels and bars.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/online_services.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/ManagerGeneraly.h"
#include "game/frontend/VantorAuthentication.h"

namespace game {
namespace {

// An unset label is skipped, so a counter still changes in a scene that does not show it.
void setText(const ManagerGeneraly::Label& label, const std::string& text) {
    if (engine::ui::Label* l = label.get()) l->text = text;
}

// The fill is written as given; limiting it to the bar's range is up to the caller.
void setFill(const ManagerGeneraly::Fill& image, float fill) {
    if (engine::ui::Image* i = image.get()) i->fillAmount = fill;
}

void hide(const ManagerGeneraly::Panel& panel) {
    if (engine::Object* o = panel.get()) o->setActive(false);
}

// The shared rule of missiles, shields and magnets: never below 0.
int spend(int held, int inc, int dec) {
    // The gain is added before the cost, so a unit gained can be spent in the same call: held 0,
    // inc 1, dec 1 gives 0. Overspending stops at zero: held 2, inc 0, dec 3 gives max(-1, 0) = 0.
    int n = held + inc;
    if (n > 0) n = std::max(n - dec, 0);
    return n;
}

}  // namespace

// The score is also what the ending routines divide by 10 to get the coin bonus.
void ManagerGeneraly::ScoreIncrease(int increase) {
    score += increase;
    setText(textScore, std::to_string(score));
}

// At 0 the count stays put whatever is passed, but the label is still rewritten.
void ManagerGeneraly::LifeDecrease(int l) {
    if (life > 0) life -= l;
    setText(textLife, "x " + std::to_string(life));
}

// The record's index is updated at once, but nothing is saved until SaveDataLocal runs. A change
// of 0 is useful too: it brings the label and the record back in line with missionPlayer, as
// RecordArrived does.
void ManagerGeneraly::MissionChange(int lev) {
    missionPlayer += lev;
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) g->missionIndex = missionPlayer;
    setText(textLevelPlayer, "MIS " + std::to_string(missionPlayer));
}

// The spare ships and the mission label are not refreshed here; LifeDecrease and MissionChange
// write those.
void ManagerGeneraly::SetText() {
    setText(textScore, std::to_string(score));
    showCoins();
    setText(textMissili, std::to_string(missili));
    setText(textShield, std::to_string(shield));
    setText(textMagnete, std::to_string(magnete));
}

// Three labels show the same balance, so every change to coins should end here or the store and
// the HUD will disagree.
void ManagerGeneraly::showCoins() {
    std::string c = std::to_string(coins);
    setText(textCoins, c);
    setText(textCoinsStore, c);
    setText(textCoinsStoreLevel, c);
}

// startMenu and gameOverLabel are not in this list and keep whatever state they had.
void ManagerGeneraly::SetPanel() {
    for (const Panel* p : {&optionsMenu, &restartPause, &storePanel, &infoPanel, &popUpStore, &popUpEndWorld,
                           &panelStoreCoinsLevel, &popUpCoinsLow, &missionPanel, &endMissionPopup,
                           &panelExitGame, &panelLifePlus})
        hide(*p);
}

// Changes only this manager's copy; the record gets the new balance at the next SaveDataLocal.
void ManagerGeneraly::CoinsManagerPlus(int coin) {
    coins += coin;
    showCoins();
}

// The balance is not compared with the price, so the caller has to know it is covered: 30 coins
// less 50 would leave -20.
void ManagerGeneraly::CoinsManagerMine(int coin) {
    coins -= coin;
    showCoins();
}

// Unlike CoinsManagerPlus, an award is saved on the spot. The save copies the other counters too,
// so unsaved changes to them go out with it.
void ManagerGeneraly::CoinsManagerAward(int coin) {
    coins += coin;
    showCoins();
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) g->coinsCount = coins;
    SaveDataLocal();
}

void ManagerGeneraly::MissiliManager(int incMissile, int decMissile) {
    missili = spend(missili, incMissile, decMissile);
    setText(textMissili, std::to_string(missili));
}

void ManagerGeneraly::ShieldManager(int incShield, int decShield) {
    shield = spend(shield, incShield, decShield);
    setText(textShield, std::to_string(shield));
}

void ManagerGeneraly::MagneteManager(int incMagnete, int decMagnete) {
    magnete = spend(magnete, incMagnete, decMagnete);
    setText(textMagnete, std::to_string(magnete));
}

// Awards only add, so they bypass spend, and they are saved at once instead of waiting for the end
// of the mission.
void ManagerGeneraly::MissiliManagerAward(int incMissile) {
    missili += incMissile;
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) g->missiliCount = missili;
    SaveDataLocal();
    setText(textMissili, std::to_string(missili));
}

void ManagerGeneraly::ShieldManagerAward(int incShield) {
    shield += incShield;
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) g->shieldCount = shield;
    SaveDataLocal();
    setText(textShield, std::to_string(shield));
}

void ManagerGeneraly::MagneteManagerAward(int incMagnete) {
    magnete += incMagnete;
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) g->magneteCount = magnete;
    SaveDataLocal();
    setText(textMagnete, std::to_string(magnete));
}

// Overwrites the manager's counters with the record's, so anything earned since the last save is
// lost if this runs in mid-mission.
void ManagerGeneraly::LoadDataLocal() {
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    if (!g) return;
    // Remembers that these values came from a record not yet ready to be saved, which is what lets
    // RecordArrived copy them again.
    copiedBeforeRecordLoaded_ = !g->mayBeSaved();
    coins = g->coinsCount;
    missili = g->missiliCount;
    shield = g->shieldCount;
    magnete = g->magneteCount;
    selectPlayer = g->selectIndex;
    missionPlayer = g->missionIndex;
    // The index is checked against the record's list, so a world without an entry keeps its
    // current count.
    if (!worldHeld_ && worldIndex >= 0 && worldIndex < static_cast<int>(g->levelWorld.size()))
        challengeWorld = g->levelWorld[static_cast<std::size_t>(worldIndex)];
}

// Raising the flag makes LoadDataLocal and SaveDataLocal skip the record's count for this world,
// while coins and consumables still pass both ways.
void ManagerGeneraly::holdWorld(int world, int cleared) {
    worldHeld_ = true;
    levelWorld = heldLevelWorld_ = world;
    challengeWorld = heldChallengeWorld_ = cleared;
}

// Does nothing if the first copy came from a finished record, which protects counts changed since
// then. The reload sets the flag afresh, so once the record is ready a repeated call has no
// effect.
void ManagerGeneraly::RecordArrived() {
    if (!copiedBeforeRecordLoaded_) return;
    LoadDataLocal();
    SetText();
    MissionChange(0);
    engine::Object* shown = player.get();
    // The chosen ship may differ from the one picked before the record came. It is swapped only
    // while no ship is active, so one already in flight is never replaced.
    if ((!shown || !shown->activeSelf()) && selectPlayer >= 0 &&
        selectPlayer < static_cast<int>(Players.size()))
        player = Players[static_cast<std::size_t>(selectPlayer)];
}

void ManagerGeneraly::SaveDataLocal() {
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    if (!g) return;
    g->coinsCount = coins;
    g->missiliCount = missili;
    g->shieldCount = shield;
    g->magneteCount = magnete;
    g->missionIndex = missionPlayer;
    // A lab's count is its own, never the player's progress.
    if (!worldHeld_ && worldIndex >= 0 && worldIndex < static_cast<int>(g->levelWorld.size()))
        g->levelWorld[static_cast<std::size_t>(worldIndex)] = challengeWorld;
    // Goes last, so the save request is made with every counter above already in the record.
    g->SaveDataGameCloud();
}

// The title is one ahead of the counter: with missionPlayer at 4 it reads "MISSION 5", while
// MissionChange shows "MIS 4".
void ManagerGeneraly::LevelMissionDisplay() {
    setText(textMessageWave, "MISSION " + std::to_string(missionPlayer + 1));
}

void ManagerGeneraly::updateUILevel(float progressLevel) {
    setFill(levelImageProgress, progressLevel);
    setText(textLevelWorld, std::to_string(challengeWorld));
}

// NaN, such as 0 divided by 0, fails the comparison with 1 and so passes the clamp; the second
// test catches it and leaves bar and label as they were. Values below 0 are not raised.
void ManagerGeneraly::LevelSystem(float lp) {
    if (lp > 1) lp = 1;
    if (std::isnan(lp)) return;
    updateUILevel(lp);
}

// Same limits as LevelSystem, but for the briefing's bar, and the world label is left alone.
void ManagerGeneraly::LevelSystemMissionPanel(float lp) {
    if (lp > 1) lp = 1;
    if (std::isnan(lp)) return;
    setFill(levelMissionPanelProgress, lp);
}

void ManagerGeneraly::updateUILevelMissionPanel(float p) {
    setFill(levelMissionPanelProgress, p);
}
void ManagerGeneraly::updateUILaser(float p) {
    setFill(laserImageProgress, p);
}
void ManagerGeneraly::UpdateUIDoubleFire(float p) {
    setFill(doubleFireProgress, p);
}
void ManagerGeneraly::UpdateUITripleFire(float p) {
    setFill(tripleFireProgress, p);
}
void ManagerGeneraly::UpdateUIPower(float p) {
    setFill(powerProgress, p);
}
void ManagerGeneraly::UpdateUIShield(float p) {
    setFill(shieldProgress, p);
}

void ManagerGeneraly::AddValueLeaderboards() {
    if (!VantorAuthentication::isInitializeVantorServices) return;
    // The reply carries nothing the game needs; a failure is only logged, never retried.
    auto added = engine::services::online().leaderboards().addScore(leaderboardID, 1.0);
    // The callback captures nothing from the manager, so a reply that comes after the scene has
    // gone touches no dead object.
    added.then([](const auto& t) {
        if (t.failed()) engine::log::error("Leaderboard point not sent: " + t.error().message);
    });
}

// Resuming sets the scale to 1, not to the value it had before the pause.
void ManagerGeneraly::Pause(bool pauseOn) {
    world().time().setTimeScale(pauseOn ? 0.0f : 1.0f);
}

}  // namespace game
