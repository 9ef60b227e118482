// The panel state machine of the start menu, briefing, stores, options, info, pause and exit panels; the
// briefing's lines and its slide; the buttons' blink; GO.
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/ManagerGeneraly.h"
#include "game/frontend/Ads/LevelAdsManager.h"
#include "game/frontend/Ads/TimerActiveButtonAds.h"
#include "game/frontend/AudioManager.h"

namespace game {
namespace {

using State = ManagerGeneraly::State_Anim;

// The effect clips by their use.
constexpr std::size_t kPress = 0, kBack = 1, kReady = 5, kExitPanel = 6;

constexpr float kPanelButtonSeconds = 0.3f;
// Waited before each line, so the three lines take 3 x 0.95 = 2.85 seconds before GO starts to
// blink.
constexpr float kBriefingLineSeconds = 0.95f;
constexpr float kBlinkStepSeconds = 0.12f;
constexpr float kResumeWithoutColliderSeconds = 5;

constexpr const char* kBriefingLines[] = {"CAPTAIN EQUIPS THE SPACECRAFT!", "READY FOR THE NEW BATTLE?",
                                          "WE MEET AGAIN AT THE BASE!"};

// Turns a button's name into the state it asks for. An unknown name gives nullopt, and
// MissionDisplayRoutine then leaves stateAnim as it was. Several names may share a state:
// storeCoinsOn and storeCoinsMission both open the coin store, and a flag set by that routine
// tells them apart.
std::optional<State> stateOfButton(const std::string& p) {
    static const std::pair<const char*, State> kButtons[] = {
        {"play", State::START},
        {"closePopupMission", State::PLAY},
        {"missionBack", State::MISSION_BACK},
        {"storeOn_start", State::STORE_START},
        {"missionStore", State::MISSION_STORE},
        {"storeOff_start", State::STORE_START_OFF},
        {"storeCoinsOn", State::STORE_COIN_ON},
        {"storeCoinsMission", State::STORE_COIN_ON},
        {"storeCoinsPopupLow", State::STORE_COIN_ON},
        {"storeCoinsOff", State::STORE_COIN_OFF},
        {"optionsOn", State::OPTIONS_ON},
        {"optionsButton", State::OPTIONS_ON},
        {"optionsOff", State::OPTIONS_OFF},
        {"creditOn", State::INFOGAME_ON},
        {"creditOff", State::INFOGAME_OFF},
        {"pauseButton", State::PAUSE_BUTTON},
        {"restartButton", State::RESTART_BUTTON},
        {"exitPanel", State::EXIT_PANEL},
        {"exitGameOn", State::EXIT_GAME_ON},
        {"exitGameBack", State::EXIT_GAME_BACK},
    };
    for (const auto& [name, state] : kButtons)
        if (p == name) return state;
    return std::nullopt;
}

void toTop(const ManagerGeneraly::Scroll& s) {
    if (engine::ui::ScrollView* v = s.get()) v->setVerticalPosition(1);
}

// Resuming switches the ship's polygon collider; a ship without one has its first collider switched.
engine::Collider* polygonCollider(engine::Object* ship) {
    if (!ship) return nullptr;
    if (auto* p = ship->getComponent<engine::PolygonCollider>()) return p;
    return ship->getComponent<engine::Collider>();
}

}  // namespace

void ManagerGeneraly::showPanel(const Panel& p, bool on) {
    if (engine::Object* o = p.get()) o->setActive(on);
}

void ManagerGeneraly::setLabel(const Label& l, const std::string& text) {
    if (engine::ui::Label* label = l.get()) label->text = text;
}

void ManagerGeneraly::setInteractable(const ButtonRef& b, bool on) {
    if (engine::ui::Button* button = b.get()) button->interactable = on;
}

void ManagerGeneraly::setTimeScale(float s) {
    world().time().setTimeScale(s);
}

void ManagerGeneraly::playEffect(std::size_t n) {
    engine::audio::SoundSource* sfx = _audioSourceSoundEffect.get();
    if (sfx && n < _audioEffectsLev.size()) sfx->playOnce(_audioEffectsLev[n]);
}

void ManagerGeneraly::playOnEffects(const engine::audio::Clip& clip) {
    engine::audio::SoundSource* sfx = _audioSourceSoundEffect.get();
    if (!sfx) return;
    sfx->clip = clip;
    sfx->play();
}

void ManagerGeneraly::MissionDisplay(const std::string& p) {
    startRoutine("MissionDisplayRoutine", p);
}

// Takes the name by value: a coroutine keeps its own copy of such a parameter, where a reference
// could outlive the caller's string. The state and its flags are written with no wait between
// them, so SetStartPanel finds them matching.
engine::Routine ManagerGeneraly::MissionDisplayRoutine(std::string par) {
    LevelMissionDisplay();
    if (std::optional<State> state = stateOfButton(par)) {
        stateAnim = *state;
        if (par == "play" || (par == "storeOff_start" && !statePanelStore)) startBriefingLines();
        // These flags remember where a shared panel was opened from: statePanelCoins is true for
        // the equipment store and false for the briefing, pauseState is true for the start menu
        // and false for the pause panel. Opening and closing in SetStartPanel both branch on them.
        if (par == "storeCoinsOn") statePanelCoins = true;
        if (par == "storeCoinsMission") statePanelCoins = false;
        if (par == "optionsOn") pauseState = true;
        if (par == "optionsButton") pauseState = false;
    }
    co_await engine::seconds(kPanelButtonSeconds);
}

void ManagerGeneraly::startBriefingLines() {
    // The lines start over; a run still going would write over the new one.
    stopRoutine("TextMissionDisplay");
    // A blink left over from the last run would enable GO while the new lines are still being
    // written.
    stopRoutine("ColorButtonGoMission");
    startRoutine("TextMissionDisplay");
}

// Carries out the request waiting in stateAnim and then sets it to BREAK, so calling this again
// does nothing until a button writes a new state. INITIAL is the exception: it returns before that
// and is repeated on further calls until a button replaces it. One state is held at a time, so a
// second press before the next call overwrites the first.
void ManagerGeneraly::SetStartPanel() {
    TimerActiveButtonAds* cooldowns = TimerActiveButtonAds::instance.get();
    LevelAdsManager* adStore = LevelAdsManager::instance.get();
    switch (stateAnim) {
        case State::INITIAL:
            // The scene behind the start menu runs.
            showPanel(startMenu, true);
            setTimeScale(1);
            return;
        case State::START:
            playEffect(kPress);
            showPanel(startMenu, false);
            score = 0;
            setLabel(textScore, "0");
            showPanel(missionPanel, true);
            setMissionPanelOut(false);
            setInteractable(pause, false);
            break;
        case State::STORE_START:
            playEffect(kPress);
            showPanel(startMenu, false);
            toTop(panelStoreScroll);
            showPanel(storePanel, true);
            // Closing the store reads this: true leads back to the start menu, false slides the
            // briefing in again.
            statePanelStore = true;
            if (cooldowns && adStore) {
                if (cooldowns->countTimeMissle > 0) adStore->ClickAdsMissleLevel_Singleton();
                if (cooldowns->countTimeShields > 0) adStore->ClickAdsShieldsLevel_Singleton();
                if (cooldowns->countTimeMagnete > 0) adStore->ClickAdsMagneteLevel_Singleton();
            }
            break;
        case State::STORE_START_OFF:
            playEffect(kBack);
            showPanel(storePanel, false);
            if (statePanelStore)
                showPanel(startMenu, true);
            else
                setMissionPanelOut(false);
            break;
        case State::OPTIONS_ON:
            playEffect(kPress);
            // From the start menu the scene is running, so the clock is stopped here and
            // OPTIONS_OFF sets it to 1 again. From the pause panel the clock already stands at 0
            // and must stay there, so neither case touches it.
            if (pauseState) {
                showPanel(startMenu, false);
                showPanel(optionsMenu, true);
                setTimeScale(0);
            } else {
                showPanel(restartPause, false);
                showPanel(optionsMenu, true);
            }
            break;
        case State::OPTIONS_OFF:
            playEffect(kBack);
            showPanel(optionsMenu, false);
            if (pauseState) {
                showPanel(startMenu, true);
                setTimeScale(1);
            } else {
                showPanel(restartPause, true);
            }
            // The slider values are copied before SaveDataLocal below, so the save comes after the
            // new volumes are in place. Both sliders must exist; with one of them absent neither
            // value is copied.
            if (AudioManager* audio = AudioManager::instance.get(); audio && audio->Sound && audio->Music) {
                if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) {
                    g->volumeSounds = audio->Sound->value();
                    g->volumeMusics = audio->Music->value();
                }
            }
            SaveDataLocal();
            break;
        case State::INFOGAME_ON:
            playEffect(kPress);
            showPanel(startMenu, false);
            showPanel(infoPanel, true);
            toTop(scrollInfoText);
            break;
        case State::INFOGAME_OFF:
            playEffect(kBack);
            showPanel(startMenu, true);
            showPanel(infoPanel, false);
            toTop(scrollInfoText);
            break;
        case State::STORE_COIN_ON:
            playEffect(kPress);
            if (statePanelCoins)
                showPanel(storePanel, false);
            else
                setMissionPanelOut(true);
            toTop(panelCoinsStoreScroll);
            showPanel(panelStoreCoinsLevel, true);
            if (cooldowns && adStore && cooldowns->countTimeCoins > 0)
                adStore->ClickAdsCoinsLevel_Singleton();
            break;
        case State::STORE_COIN_OFF:
            playEffect(kBack);
            showPanel(panelStoreCoinsLevel, false);
            if (statePanelCoins) {
                toTop(panelStoreScroll);
                // The low-coins pop-up may still be open from before; closing it keeps the store
                // from coming back with the pop-up showing.
                showPanel(popUpCoinsLow, false);
                showPanel(storePanel, true);
            } else {
                setMissionPanelOut(false);
                showPanel(missionPanel, true);
            }
            break;
        case State::MISSION_STORE:
            playEffect(kPress);
            setMissionPanelOut(true);
            toTop(panelStoreScroll);
            showPanel(storePanel, true);
            statePanelStore = false;
            break;
        case State::MISSION_BACK:
            playEffect(kPress);
            setMissionPanelOut(true);
            showPanel(startMenu, true);
            setInteractable(pause, true);
            break;
        case State::PLAY:
            playEffect(kPress);
            showPanel(missionPanel, false);
            setInteractable(pause, true);
            break;
        case State::PAUSE_BUTTON:
            playEffect(kPress);
            if (shown(healthPlayerDisplay)) showPanel(healthPlayerDisplay, false);
            if ((shown(healthBossDisplay) && miniBossActive) || bossActive)
                showPanel(healthBossDisplay, false);
            showPanel(restartPause, true);
            setTimeScale(0);
            break;
        case State::RESTART_BUTTON:
            playEffect(kPress);
            showPanel(restartPause, false);
            if (!shown(healthPlayerDisplay)) showPanel(healthPlayerDisplay, true);
            if ((!shown(healthBossDisplay) && miniBossActive) || bossActive)
                showPanel(healthBossDisplay, true);
            // The collider goes off before the clock restarts, so the ship can't be hit in the
            // first moment after a pause. EnableColPlayer then sets how long it stays off.
            if (engine::Collider* c = polygonCollider(player.get())) c->setEnabled(false);
            startRoutine("EnableColPlayer");
            setTimeScale(1);
            break;
        case State::EXIT_PANEL:
            playEffect(kExitPanel);
            // Whatever held the game (pause, options, game over) holds it again when the panel closes.
            if (!shown(panelExitGame)) timeScaleUnderExitPanel_ = world().time().timeScale();
            // The scale is stored on the first opening alone. A second request while the panel is
            // up would store the 0 set below, and closing would leave a running game frozen.
            showPanel(panelExitGame, true);
            setTimeScale(0);
            break;
        case State::EXIT_GAME_ON:
            playEffect(kPress);
            startRoutine("QuitAfterSave");
            break;
        case State::EXIT_GAME_BACK:
            playEffect(kBack);
            showPanel(panelExitGame, false);
            // A game that ran at 1 goes on at 1; one that was paused at 0 stays paused under its
            // pause panel.
            setTimeScale(timeScaleUnderExitPanel_);
            break;
        case State::BREAK:
            return;
    }
    stateAnim = State::BREAK;
}

engine::Routine ManagerGeneraly::QuitAfterSave() {
    SaveDataLocal();
    showPanel(panelExitGame, false);
    // One frame at a time, whatever the time scale: the save must reach the store before the game ends.
    co_await engine::until([] { return engine::application::pendingWork() == 0; });
    engine::application::quit();
}

// Both directions share one routine: the wanted side goes into missionPanelOut_, and a slide under
// way is stopped first, since two of them would both write position.x. The new slide starts from
// wherever the old one left the panel, so turning round midway causes no jump.
void ManagerGeneraly::setMissionPanelOut(bool out) {
    missionPanelOut_ = out;
    stopRoutine("SlideMissionPanel");
    startRoutine("SlideMissionPanel", SlideMissionPanel());
}

engine::Routine ManagerGeneraly::SlideMissionPanel() {
    engine::Object* panel = missionPanel.get();
    auto* rect = panel ? panel->getComponent<engine::ui::Rect>() : nullptr;
    if (!rect) co_return;
    // Out: one canvas width to the left, clear of the screen.
    auto* canvas = panel->getComponentInParent<engine::ui::Canvas>();
    float width = canvas ? canvas->referenceSize.x : 1080.0f;
    // Going out, the panel moves by the canvas width plus its own width. With missionPanelInX_ at
    // 0, a canvas 1080 wide and a panel 900 wide, the target is -1980.
    float target = missionPanelOut_ ? missionPanelInX_ - width - rect->size.x : missionPanelInX_;
    float from = rect->position.x;
    // Loop time: the briefing slides while the game stands still too.
    float step = missionPanelSlideSeconds > 0 ? engine::Time::kFrameStep / missionPanelSlideSeconds : 1;
    for (float t = step; t < 1; t += step) {
        rect->position.x = from + (target - from) * t;
        co_await engine::nextFrame();
    }
    // The loop stops short of 1, and the added steps carry rounding errors, so the exact target is
    // written last.
    rect->position.x = target;
}

// Each line replaces the one before it in the same label, and the last one stays. GO is disabled
// from here until blinkButton has finished, so the mission can't be started in the middle of the
// text.
engine::Routine ManagerGeneraly::TextMissionDisplay() {
    setInteractable(goMission, false);
    for (const char* line : kBriefingLines) {
        co_await engine::seconds(kBriefingLineSeconds);
        setLabel(textMessageMissionPanel, line);
    }
    startRoutine("ColorButtonGoMission");
}

// Steps alternate between alpha 0 and alpha 1, beginning invisible, so an even count leaves the
// button visible. GO's 8 steps last 8 x 0.12 = 0.96 seconds; after that the button can be pressed
// and the ready sound plays.
engine::Routine ManagerGeneraly::blinkButton(ButtonRef button, int steps) {
    for (int i = 0; i < steps; ++i) {
        if (engine::ui::Button* b = button.get())
            if (auto* image = b->object().getComponent<engine::ui::Image>())
                image->color = {1, 1, 1, i % 2 == 0 ? 0.0f : 1.0f};
        co_await engine::seconds(kBlinkStepSeconds);
    }
    setInteractable(button, true);
    playEffect(kReady);
}

// Not a coroutine itself: it hands on the one blinkButton creates, which gives startRoutine a name
// for this button. The step counts here and in the three below are even, so the buttons end up
// visible.
engine::Routine ManagerGeneraly::ColorButtonGoMission() {
    return blinkButton(goMission, 8);
}
engine::Routine ManagerGeneraly::ColorButtonCollectEndMission() {
    return blinkButton(endMissionBonus, 6);
}
engine::Routine ManagerGeneraly::ColorButtonAdsEndMission() {
    return blinkButton(adsEndMissionButton, 10);
}
engine::Routine ManagerGeneraly::ColorButtonCollectEndWorld() {
    return blinkButton(endWorldBonus, 8);
}

engine::Routine ManagerGeneraly::EnableColPlayer() {
    // The resume runs on the respawn's invulnerability clock, so neither switches the collider back on early.
    HoldColliderOff(kResumeWithoutColliderSeconds);
    co_return;
}

void ManagerGeneraly::StartGameScene() {
    _onPlay = true;
    setInteractable(goMission, false);
    // Goes the way of a button press: closePopupMission becomes PLAY, and SetStartPanel then
    // closes the briefing and enables pause.
    startRoutine("MissionDisplayRoutine", std::string("closePopupMission"));
    // The mission music takes over even in the gap between two passes of the menu theme, when the source is
    // silent for a moment.
    if (engine::audio::SoundSource* music = _audioSourceLevel.get(); music && music->isPlaying())
        music->stop();
    stopRoutine("MusicBkIntro_Coroutine");
    // Must be true by the time MusicBkManager looks at it, 0.1 seconds after its start; otherwise
    // the mission track would not begin.
    levelActive = true;
    startRoutine("MusicBkManager");
}

}  // namespace game
