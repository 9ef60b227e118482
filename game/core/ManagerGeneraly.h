#pragma once
// The in-mission manager of a world scene: the consumables mirrored from the player record, the score, the
// spare ships, the mission counter and the world's cleared-mission count, the HUD, the pickups and their
// 20-second timers, and hiding, respawning and resetting the ship. The panels, the store, the end sequences
// and the music are the manager's too.

#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Player_Script;

class ManagerGeneraly : public engine::Component {
public:
    enum class State_Anim {
        INITIAL = 0,
        START,
        STORE_START,
        STORE_START_OFF,
        OPTIONS_ON,
        OPTIONS_OFF,
        INFOGAME_ON,
        INFOGAME_OFF,
        STORE_COIN_ON,
        STORE_COIN_OFF,
        MISSION_STORE,
        MISSION_BACK,
        PLAY,
        PAUSE_BUTTON,
        RESTART_BUTTON,
        EXIT_PANEL,
        EXIT_GAME_ON,
        EXIT_GAME_BACK,
        BREAK
    };

    using Label = engine::Ref<engine::ui::Label>;
    using Fill = engine::Ref<engine::ui::Image>;
    using Panel = engine::Ref<engine::Object>;
    using ButtonRef = engine::Ref<engine::ui::Button>;
    using Scroll = engine::Ref<engine::ui::ScrollView>;

    static constexpr float kInvulnerableSeconds = 3.9f;
    static constexpr float kTimerRate = 0.05f;  // of a bar per second: the timers last 20 seconds of play

    static inline engine::Ref<ManagerGeneraly> instance;

    // Sound.
    std::vector<engine::audio::Clip> _audioEffectsLev;  // 0 press, 1 back, 2 game over, 3 victory, 4 bought,
                                                        // 5 button ready, 6 exit panel
    engine::audio::Clip _coinsEffect;
    engine::Ref<engine::audio::SoundSource> _audioSourceLevel;
    engine::Ref<engine::audio::SoundSource> _audioSourceSoundEffect;
    std::vector<engine::audio::Clip> _musicBkLevel, _musicActionLevel, _musicActionMiniBoss, _musicActionBoss;

    // Music selectors.
    bool levelActive = false, miniBossActive = false, bossActive = false;

    // HUD and panel labels.
    Label textScore, textLife, textGameOver, textLevelPlayer, textMessageMissionPanel, textMessageWave,
        textCoins, textMissili, textShield, textMagnete, textShopObject, textEndWorldPanel,
        textBonusEndWorldPanel, textEndMissionPanel, textBonusEndMissionPanel, textCoinsStore,
        textCoinsStoreLevel, textLevelWorld;

    // Objects.
    std::vector<engine::Ref<engine::Object>> Players;
    Panel startMenu, optionsMenu, gameOverLabel, restartPause, infoPanel, storePanel, popUpStore,
        popUpEndWorld;
    engine::Ref<engine::Object> player;
    Panel powerImage, doubleFireImage, tripleFireImage, laserImage;
    Panel panelStoreCoinsLevel, popUpCoinsLow, missionPanel, endMissionPopup;
    Scroll panelStoreScroll, panelCoinsStoreScroll;
    Panel panelExitGame, panelLifePlus, healthPlayerDisplay, healthBossDisplay;

    // Fill images.
    Fill magneteProgress, powerProgress, shieldProgress, doubleFireProgress, tripleFireProgress,
        laserImageProgress, levelImageProgress, levelMissionPanelProgress;

    // Buttons.
    ButtonRef endWorldBonus, endMissionBonus, adsEndMissionButton, pause, goMission;

    // Counters.
    int life = 2;
    int coins = 0, missili = 0, shield = 0, magnete = 0;
    int selectPlayer = 0;
    int missionPlayer = 0;
    int score = 0;
    int challengeWorld = 0;
    int levelWorld = 1;
    int numChallenges = 1;
    int displayBonus = 0;

    float timerX = kInvulnerableSeconds;
    std::vector<bool> shop;

    bool X = false;  // the invulnerability countdown runs
    bool effectMagnete = false;
    bool activePower = false;
    bool _onPlay = false;
    bool isPausePlayMusic = false;
    bool endMissionForLeaderbords = false;

    State_Anim stateAnim = State_Anim::INITIAL;

    static void describe(engine::Describe<ManagerGeneraly>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    // Counters and HUD.
    void ScoreIncrease(int increase);
    void LifeDecrease(int l);
    void MissionChange(int lev);
    void SetText();
    void SetPanel();
    void CoinsManagerPlus(int coin);
    void CoinsManagerMine(int coin);
    void CoinsManagerAward(int coin);
    void MissiliManager(int incMissile, int decMissile);
    void ShieldManager(int incShield, int decShield);
    void MagneteManager(int incMagnete, int decMagnete);
    void MissiliManagerAward(int incMissile);
    void ShieldManagerAward(int incShield);
    void MagneteManagerAward(int incMagnete);
    void LoadDataLocal();
    // The record finished loading after this manager copied it (a run that starts in a world scene): copy it
    // again, so nothing saved from here carries the scene's stand-in values.
    void RecordArrived();
    void SaveDataLocal();
    // A lab's world and cleared-mission count, kept for the whole run: the record and the mission's ends
    // leave them be, and a save leaves the record's own count alone.
    void holdWorld(int world, int cleared);
    bool worldHeld() const { return worldHeld_; }
    void LevelMissionDisplay();
    void updateUILevel(float progressLevel);
    void LevelSystem(float lp);
    void LevelSystemMissionPanel(float lp);
    void updateUILevelMissionPanel(float p);
    void updateUILaser(float p);
    void UpdateUIDoubleFire(float p);
    void UpdateUITripleFire(float p);
    void UpdateUIPower(float p);
    void UpdateUIShield(float p);
    void UpdateUIMagnete(float progress);
    void Pause(bool pauseOn);
    // One point on the leaderboard for a cleared mission, while the online services are up.
    void AddValueLeaderboards();

    // Pickups and their timers.
    void MultiShot(const std::string& type);
    void LaserSystem();
    void DoubleBulletSystem();
    void TripleBulletSystem();
    void ResetBonusPower();
    void ResetShield();
    void DisactiveEffectMagnete();
    engine::Routine ImageLaserCoroutine();
    engine::Routine ImageDoubleFireCoroutine();
    engine::Routine ImageTripleFireCoroutine();
    engine::Routine ImagePowerCoroutine();
    engine::Routine ImageShieldCoroutine();
    engine::Routine ImageMagneteCoroutine();
    engine::Routine ResetMagnete();

    // The ship.
    void ActivePlayer();
    void DisablePlayer();
    void StartPropertyPlayer();
    void ResetPropertyPlayerOutScene();
    void ColliderOffPlayer();
    // Only while the ship is shown and playing: never while it is dead, respawning or flying out.
    void ColliderOnPlayer();
    // The ship's collider off for at least this long: a respawn and a resume from the pause share this one
    // invulnerability clock, so the collider comes back once, when the later of the two ends.
    void HoldColliderOff(float seconds);
    void ActivebarMiniBoss(bool state);

    // The panel machine: one step a frame. A panel button passes its string to MissionDisplay; the state it
    // sets is performed by the next SetStartPanel.
    void SetStartPanel();
    void MissionDisplay(const std::string& p);
    engine::Routine MissionDisplayRoutine(std::string par);
    // GO: the mission starts and the mission music takes over.
    void StartGameScene();
    engine::Routine TextMissionDisplay();
    engine::Routine ColorButtonGoMission();
    engine::Routine ColorButtonCollectEndMission();
    engine::Routine ColorButtonAdsEndMission();
    engine::Routine ColorButtonCollectEndWorld();
    engine::Routine EnableColPlayer();
    // The exit panel's yes: saves, and quits once the save is through.
    engine::Routine QuitAfterSave();
    // Where the briefing panel is: slid away ("out") or in view.
    bool missionPanelOut() const { return missionPanelOut_; }

    // The in-mission store.
    void ShopEquipment(const std::string& type);
    void ConfirmShop();
    void ClosePanelPopUpStore_NoShop();
    void ClosePanelPopUpStore();

    // Mission end, world end and game over.
    engine::Routine MissionEnd();
    engine::Routine SaveDeadBoss();
    engine::Routine GameOver();
    engine::Routine Bonus(int _bonus, std::string type);
    engine::Routine Winner();
    void EndMissionPanel();
    void AdsEndMission();
    engine::Routine AdsEndMissionRewards();
    // The triple-bonus ad ended without paying: the mission-end panel comes back as it was.
    void AdsEndMissionNoReward();
    void EndWorldPanel();
    void End_World_Panel_For_Game_Over();
    void BackScene(const std::string& scene);

    // Music.
    void MusicBkIntro();
    engine::Routine MusicBkIntro_Coroutine();
    engine::Routine MusicBkManager();
    engine::Routine MusicBk();
    engine::Routine MusicBkMiniBoss();
    engine::Routine MusicBkBoss();

    const std::string& leaderboardId() const { return leaderboardID; }
    int worldIndexValue() const { return worldIndex; }

private:
    friend struct ManagerGeneralyAccess;

    static inline bool statePanelStore = true;
    static inline bool statePanelCoins = true;
    static inline bool pauseState = false;

    Player_Script* ship() const;
    void showCoins();
    // Plays _audioEffectsLev[n] once on the effects source.
    void playEffect(std::size_t n);
    // Makes the clip the effects source's own and plays it.
    void playOnEffects(const engine::audio::Clip& clip);
    void setMissionPanelOut(bool out);
    engine::Routine SlideMissionPanel();
    engine::Routine blinkButton(ButtonRef button, int steps);
    // One track of the list, picked at random, looping on the music source.
    void loopRandomTrack(const std::vector<engine::audio::Clip>& tracks);
    void startBriefingLines();
    void setTimeScale(float s);
    static void showPanel(const Panel& p, bool on);
    static bool shown(const Panel& p) { return p && p->activeSelf(); }
    static void setLabel(const Label& l, const std::string& text);
    static void setInteractable(const ButtonRef& b, bool on);
    // "BONUS: {0} COINS".
    static std::string bonusText(int value);
    // False (and nothing done) once a scene change was asked for: a second press in the same frame would
    // pay or count twice.
    bool leaveScene(const std::string& scene);
    // The shape every timer bar shares: start, fill one step a frame for 20 seconds (or until its flag
    // drops), end.
    struct TimerBar;
    engine::Routine runTimer(TimerBar bar);

    bool copiedBeforeRecordLoaded_ = false;
    bool worldHeld_ = false;
    int heldLevelWorld_ = 1, heldChallengeWorld_ = 0;
    std::vector<ButtonRef> buttonCoinsPanel;
    Scroll scrollInfoText;
    int worldIndex = 0;
    int bonus = 0;
    std::string leaderboardID = "Leaderboard_Worlds_Zentharo";

    float missionPanelSlideSeconds = 0.25f;  // how long the briefing takes to slide away or back
    bool missionPanelOut_ = false;
    float missionPanelInX_ = 0;          // the briefing's place in view
    float timeScaleUnderExitPanel_ = 1;  // restored when the exit panel closes
    bool leavingScene_ = false;
};

}  // namespace game
