// The manager's data, creation, start and per-frame work.
#include "game/core/ManagerGeneraly.h"

#include <cmath>

#include "engine/audio/clip_codec.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/ui/rect.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/Player_Script.h"

namespace game {

// Ties the names used in scene data and in calls by name to the members. A routine or method
// started by its name, as start() does with "MusicBkIntro", has to be listed here under exactly
// that string.
void ManagerGeneraly::describe(engine::Describe<ManagerGeneraly>& d) {
    using M = ManagerGeneraly;
    d.field("_audioEffectsLev", &M::_audioEffectsLev)
        .field("_coinsEffect", &M::_coinsEffect)
        .field("_audioSourceLevel", &M::_audioSourceLevel)
        .field("_audioSourceSoundEffect", &M::_audioSourceSoundEffect)
        .field("_musicBkLevel", &M::_musicBkLevel)
        .field("_musicActionLevel", &M::_musicActionLevel)
        .field("_musicActionMiniBoss", &M::_musicActionMiniBoss)
        .field("_musicActionBoss", &M::_musicActionBoss);
    d.field("textScore", &M::textScore)
        .field("textLife", &M::textLife)
        .field("textGameOver", &M::textGameOver)
        .field("textLevelPlayer", &M::textLevelPlayer)
        .field("textMessageMissionPanel", &M::textMessageMissionPanel)
        .field("textMessageWave", &M::textMessageWave)
        .field("textCoins", &M::textCoins)
        .field("textMissili", &M::textMissili)
        .field("textShield", &M::textShield)
        .field("textMagnete", &M::textMagnete)
        .field("textShopObject", &M::textShopObject)
        .field("textEndWorldPanel", &M::textEndWorldPanel)
        .field("textBonusEndWorldPanel", &M::textBonusEndWorldPanel)
        .field("textEndMissionPanel", &M::textEndMissionPanel)
        .field("textBonusEndMissionPanel", &M::textBonusEndMissionPanel)
        .field("textCoinsStore", &M::textCoinsStore)
        .field("textCoinsStoreLevel", &M::textCoinsStoreLevel)
        .field("textLevelWorld", &M::textLevelWorld);
    d.field("Players", &M::Players)
        .field("startMenu", &M::startMenu)
        .field("optionsMenu", &M::optionsMenu)
        .field("gameOverLabel", &M::gameOverLabel)
        .field("restartPause", &M::restartPause)
        .field("infoPanel", &M::infoPanel)
        .field("storePanel", &M::storePanel)
        .field("popUpStore", &M::popUpStore)
        .field("popUpEndWorld", &M::popUpEndWorld)
        .field("powerImage", &M::powerImage)
        .field("doubleFireImage", &M::doubleFireImage)
        .field("tripleFireImage", &M::tripleFireImage)
        .field("laserImage", &M::laserImage)
        .field("panelStoreCoinsLevel", &M::panelStoreCoinsLevel)
        .field("popUpCoinsLow", &M::popUpCoinsLow)
        .field("missionPanel", &M::missionPanel)
        .field("endMissionPopup", &M::endMissionPopup)
        .field("panelStoreScroll", &M::panelStoreScroll)
        .field("panelCoinsStoreScroll", &M::panelCoinsStoreScroll)
        .field("panelExitGame", &M::panelExitGame)
        .field("panelLifePlus", &M::panelLifePlus)
        .field("healthPlayerDisplay", &M::healthPlayerDisplay)
        .field("healthBossDisplay", &M::healthBossDisplay)
        .field("scrollInfoText", &M::scrollInfoText);
    d.field("magneteProgress", &M::magneteProgress)
        .field("powerProgress", &M::powerProgress)
        .field("shieldProgress", &M::shieldProgress)
        .field("doubleFireProgress", &M::doubleFireProgress)
        .field("tripleFireProgress", &M::tripleFireProgress)
        .field("laserImageProgress", &M::laserImageProgress)
        .field("levelImageProgress", &M::levelImageProgress)
        .field("levelMissionPanelProgress", &M::levelMissionPanelProgress);
    d.field("endWorldBonus", &M::endWorldBonus)
        .field("endMissionBonus", &M::endMissionBonus)
        .field("adsEndMissionButton", &M::adsEndMissionButton)
        .field("pause", &M::pause)
        .field("goMission", &M::goMission)
        .field("buttonCoinsPanel", &M::buttonCoinsPanel);
    d.field("levelWorld", &M::levelWorld)
        .field("numChallenges", &M::numChallenges)
        .field("worldIndex", &M::worldIndex);
    d.field("missionPanelSlideSeconds", &M::missionPanelSlideSeconds);
    // Returns the text of the first rule that is broken, or an empty string when all hold.
    // levelWorld counts from 1 and worldIndex from 0, so the highest values allowed are 10 and 9.
    d.check([](const M& m) -> std::string {
        if (m.levelWorld < 1 || m.levelWorld > GameManagerGlobal::kWorlds) return "levelWorld must be 1..10";
        if (m.worldIndex < 0 || m.worldIndex >= GameManagerGlobal::kWorlds) return "worldIndex must be 0..9";
        if (m.Players.empty()) return "Players needs the scene's ship objects";
        // Seven is the minimum; a longer list passes.
        if (m._audioEffectsLev.size() < 7) return "_audioEffectsLev needs the 7 effect clips";
        // Written as a negated comparison so that a NaN is refused as well as a negative number.
        if (!(m.missionPanelSlideSeconds >= 0)) return "missionPanelSlideSeconds must be 0 or more";
        return {};
    });
    d.routine("ImageLaserCoroutine", &M::ImageLaserCoroutine)
        .routine("ImageDoubleFireCoroutine", &M::ImageDoubleFireCoroutine)
        .routine("ImageTripleFireCoroutine", &M::ImageTripleFireCoroutine)
        .routine("ImagePowerCoroutine", &M::ImagePowerCoroutine)
        .routine("ImageShieldCoroutine", &M::ImageShieldCoroutine)
        .routine("ImageMagneteCoroutine", &M::ImageMagneteCoroutine)
        .routine("ResetMagnete", &M::ResetMagnete);
    // The panels and the store.
    d.method("MissionDisplay", &M::MissionDisplay)
        .method("StartGameScene", &M::StartGameScene)
        .method("ShopEquipment", &M::ShopEquipment)
        .method("ConfirmShop", &M::ConfirmShop)
        .method("ClosePanelPopUpStore_NoShop", &M::ClosePanelPopUpStore_NoShop)
        .method("ClosePanelPopUpStore", &M::ClosePanelPopUpStore);
    d.routine("MissionDisplayRoutine", &M::MissionDisplayRoutine)
        .routine("TextMissionDisplay", &M::TextMissionDisplay)
        .routine("ColorButtonGoMission", &M::ColorButtonGoMission)
        .routine("ColorButtonCollectEndMission", &M::ColorButtonCollectEndMission)
        .routine("ColorButtonAdsEndMission", &M::ColorButtonAdsEndMission)
        .routine("ColorButtonCollectEndWorld", &M::ColorButtonCollectEndWorld)
        .routine("EnableColPlayer", &M::EnableColPlayer)
        .routine("QuitAfterSave", &M::QuitAfterSave);
    // The ends of a mission, a world and a game.
    d.method("EndMissionPanel", &M::EndMissionPanel)
        .method("AdsEndMission", &M::AdsEndMission)
        .method("EndWorldPanel", &M::EndWorldPanel)
        .method("End_World_Panel_For_Game_Over", &M::End_World_Panel_For_Game_Over)
        .method("BackScene", &M::BackScene);
    d.routine("MissionEnd", &M::MissionEnd)
        .routine("SaveDeadBoss", &M::SaveDeadBoss)
        .routine("GameOver", &M::GameOver)
        .routine("Winner", &M::Winner)
        .routine("AdsEndMissionRewards", &M::AdsEndMissionRewards);
    // The music.
    d.method("MusicBkIntro", &M::MusicBkIntro);
    d.routine("MusicBkIntro_Coroutine", &M::MusicBkIntro_Coroutine)
        .routine("MusicBkManager", &M::MusicBkManager)
        .routine("MusicBk", &M::MusicBk)
        .routine("MusicBkMiniBoss", &M::MusicBkMiniBoss)
        .routine("MusicBkBoss", &M::MusicBkBoss);
}

// Puts the run state back to its starting values before anything reads it, and switches off the
// ships and the power icons. Handles left empty in the scene are skipped.
void ManagerGeneraly::onCreate() {
    shop.assign(10, false);
    score = 0;
    life = 2;
    bonus = 0;
    // Set without a test, so the manager created last is the one other code reaches through
    // instance.
    instance = this;
    bossActive = levelActive = miniBossActive = false;
    timerX = kInvulnerableSeconds;
    X = effectMagnete = activePower = _onPlay = isPausePlayMusic = endMissionForLeaderbords = false;
    missionPanelOut_ = leavingScene_ = false;
    timeScaleUnderExitPanel_ = 1;
    // All ships go off here, whichever one is selected; start() only picks the selected one and
    // does not switch it on.
    for (auto& p : Players)
        if (p) p->setActive(false);
    for (Panel* icon : {&powerImage, &doubleFireImage, &tripleFireImage, &laserImage})
        if (*icon) (*icon)->setActive(false);
    statePanelStore = true;
    statePanelCoins = true;
    pauseState = false;
    // Starts at 1: the first button keeps the state the scene gave it, and the others cannot be
    // pressed for now.
    for (std::size_t i = 1; i < buttonCoinsPanel.size(); ++i)
        if (buttonCoinsPanel[i]) buttonCoinsPanel[i]->interactable = false;
    // Comes after the resets above, so that none of them can overwrite what it sets.
    LoadDataLocal();
}

// Connects the manager to the sound sources, the selected ship and the panels, then stops the
// clock.
void ManagerGeneraly::start() {
    stateAnim = State_Anim::INITIAL;
    // A sound source on the manager's own object wins over the one set in the scene; without one,
    // the scene's choice stays.
    if (auto* own = object().getComponent<engine::audio::SoundSource>()) _audioSourceLevel = own;
    // The effects source is looked up by object name in the same way, so renaming that object in
    // the scene falls back to the field's own value.
    if (engine::Object* sfx = world().find("EffectAudio_SFX"))
        if (auto* s = sfx->getComponent<engine::audio::SoundSource>()) _audioSourceSoundEffect = s;
    SetText();
    SetPanel();
    // An index outside the list leaves player as it was, so ship() may return null and its callers
    // have to allow for that.
    if (selectPlayer >= 0 && selectPlayer < static_cast<int>(Players.size()))
        player = Players[static_cast<std::size_t>(selectPlayer)];
    LifeDecrease(0);
    MissionChange(0);
    // Keeps the panel's x as it stands at the start, before the mission display has a chance to
    // run.
    if (engine::Object* panel = missionPanel.get())
        if (auto* rect = panel->getComponent<engine::ui::Rect>()) missionPanelInX_ = rect->position.x;
    // The start menu's state sets the time scale back to 1 on the first frame.
    world().time().setTimeScale(0);
    // Looked up by name, so it depends on the entry made in describe().
    invoke("MusicBkIntro", 0);
}

// Refreshes the level displays first, then runs the X countdown, and last handles the back button
// and the start panel.
void ManagerGeneraly::frameStep(float dt) {
    // A world held through holdWorld is written back on every frame, so a change made elsewhere to
    // these two fields lasts no longer than the next frame. This must come before the progress is
    // worked out.
    if (worldHeld_) {
        levelWorld = heldLevelWorld_;
        challengeWorld = heldChallengeWorld_;
    }
    // The casts keep the fraction: 20 of 50 gives 0.4, where integer division would give 0.
    float progress = static_cast<float>(challengeWorld) / static_cast<float>(numChallenges);
    // With numChallenges at 0, a count of 0 gives NaN and the bar is left alone, while a higher
    // count gives infinity and is cut to 1. Likewise 60 of 50 gives 1.2 and shows as 1.
    if (!std::isnan(progress)) updateUILevel(std::min(progress, 1.0f));
    // Receives the value uncut, so it can be above 1 or NaN here.
    LevelSystemMissionPanel(progress);

    // While X is set, timerX runs down by each frame's dt. Once it reaches zero, ColliderOnPlayer
    // is called a single time, X is cleared and the timer is refilled, so the next countdown
    // starts from the full kInvulnerableSeconds.
    if (X) {
        timerX -= dt;
        if (timerX <= 0) {
            ColliderOnPlayer();
            X = false;
            timerX = kInvulnerableSeconds;
        }
    }
    // Goes through the same entry as the other panels, with the panel chosen by its string.
    if (world().input().backWentDown()) MissionDisplay("exitPanel");
    SetStartPanel();
}

// Looks the component up at each call instead of keeping it, so a ship object that has gone gives
// null. Null also comes back when no ship was selected or the object has no Player_Script.
Player_Script* ManagerGeneraly::ship() const {
    engine::Object* p = player.get();
    return p ? p->getComponent<Player_Script>() : nullptr;
}

}  // namespace game
