/*
 * Runs the hangar menu around a working copy of the coin balance. The copy is read from the record
 * on creation, read again if the record was not ready at start, shown each frame and written back
 * by saveCoins. The panel methods swap the ship selection and ship display for the options or the
 * store and back. The back key stops time behind the exit panel, and the music keeps itself going
 * by restarting its own routine.
 */
#include "game/frontend/IntroSceneScripts/ManagerIntro.h"

#include "engine/audio/clip_codec.h"
#include "engine/core/application.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/ui/scroll_view.h"
#include "game/core/GameManagerGlobal.h"
#include "game/frontend/Ads/AdsManager.h"
#include "game/frontend/Ads/TimerActiveButtonAds.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/IntroSceneScripts/SelectionShipIntro.h"
#include "game/frontend/LoadSceneProgress.h"
#include "game/frontend/ManagerOpenScript.h"

namespace game {
namespace {

constexpr float kGreyedAlpha = 0.5f;

// Serves labels and images alike, as both have a color; a null widget is skipped.
template <class Widget>
void setAlpha(Widget* w, float alpha) {
    if (w) w->color.a = alpha;
}

}  // namespace

void ManagerIntro::describe(engine::Describe<ManagerIntro>& d) {
    using M = ManagerIntro;
    d.field("coinsTextShipSel", &M::coinsTextShipSel)
        .field("coinsTextStoreCoin", &M::coinsTextStoreCoin)
        .field("shipSelectionPanel", &M::shipSelectionPanel)
        .field("optionPanel", &M::optionPanel)
        .field("storePanel", &M::storePanel)
        .field("shipDisplay", &M::shipDisplay)
        .field("storePanelReset", &M::storePanelReset)
        .field("panelExitGameIntro", &M::panelExitGameIntro)
        .field("buttonCoinsStoreIntro", &M::buttonCoinsStoreIntro)
        .field("_audioClipIntro", &M::_audioClipIntro)
        .field("_audioMusicBkIntro", &M::_audioMusicBkIntro)
        .field("euroText", &M::euroText)
        .field("euroImage", &M::euroImage);
    d.method("ActiveOptionPanel", &M::ActiveOptionPanel)
        .method("CloseOptionPanel", &M::CloseOptionPanel)
        .method("ActiveCoinsStorePanel", &M::ActiveCoinsStorePanel)
        .method("CloseCoinsStorePanel", &M::CloseCoinsStorePanel)
        .method("ActiveCoinsStorePanelPopUp", &M::ActiveCoinsStorePanelPopUp)
        .method("ReturnSceneOpen", &M::ReturnSceneOpen)
        .method("ExitGameIntro", &M::ExitGameIntro)
        .method("OnDisplayStart", &M::OnDisplayStart);
    // Registered by name so that it can be restarted and stopped by name; TakeCoinsWhenReady is
    // started from its routine object instead and needs no entry.
    d.routine("Music_Bk_Intro", &M::Music_Bk_Intro);
    d.check([](const M& m) -> std::string {
        // Four, because kExitPanel, the highest index played, is 3.
        if (m._audioClipIntro.size() < 4)
            return "_audioClipIntro needs the click, chosen, close and exit clips";
        if (m._audioMusicBkIntro.empty()) return "_audioMusicBkIntro needs the music loop";
        if (m.buttonCoinsStoreIntro.empty()) return "buttonCoinsStoreIntro needs the video offer as button 0";
        return {};
    });
}

void ManagerIntro::onCreate() {
    oN = false;
    // An early value, so the labels have something to show from the first frame; start arranges a
    // second reading if the record is not ready.
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) coinsIntro = g->coinsCount;
}

void ManagerIntro::start() {
    instance = this;
    _audioSourceMusicIntro = object().getComponent<engine::audio::SoundSource>();
    // Started after the source has been looked up, because the routine ends for good when it finds
    // no source.
    startRoutine("Music_Bk_Intro");
    // Found by its object name in the scene; if it is missing, the effects stay silent.
    if (engine::Object* effects = world().find("EffectsAudioSource"))
        _audioSourceEffetcsIntro = effects->getComponent<engine::audio::SoundSource>();
    show(storePanel, false);
    show(optionPanel, false);
    show(panelExitGameIntro, false);
    show(shipSelectionPanel, true);
    oN = true;
    // Starts at 1 so that button 0, the rewarded video, stays usable.
    for (std::size_t i = 1; i < buttonCoinsStoreIntro.size(); ++i) {
        engine::ui::Button* b = buttonCoinsStoreIntro[i].get();
        if (!b) continue;
        b->interactable = false;
        setAlpha(b->object().getComponentInChildren<engine::ui::Label>(true), kGreyedAlpha);
    }
    for (auto& t : euroText)
        setAlpha(t.get(), kGreyedAlpha);
    for (auto& i : euroImage)
        setAlpha(i.get(), kGreyedAlpha);
    // Started straight into this scene, the record may still be on its way.
    if (!ManagerOpenScript::readyRecord()) startRoutine("TakeCoinsWhenReady", TakeCoinsWhenReady());
}

// Replaces the balance read on creation once the record is ready. While the record is not ready
// saveCoins writes nothing, so the early value does not reach it.
engine::Routine ManagerIntro::TakeCoinsWhenReady() {
    co_await engine::until([] { return ManagerOpenScript::readyRecord() != nullptr; });
    coinsIntro = ManagerOpenScript::readyRecord()->coinsCount;
}

void ManagerIntro::frameStep(float) {
    if (coinsTextShipSel) coinsTextShipSel->text = std::to_string(coinsIntro);
    // The store's label is refreshed only while its panel is visible.
    if (coinsTextStoreCoin && storePanel && storePanel->activeInHierarchy())
        coinsTextStoreCoin->text = std::to_string(coinsIntro);
    if (world().input().backWentDown()) {
        playEffect(kExitPanel);
        show(panelExitGameIntro, true);
        // Time stands still until ExitGameIntro gets "back", which sets the scale to 1 again.
        world().time().setTimeScale(0);
    }
}

void ManagerIntro::show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.get()) obj->setActive(on);
}

// A missing source or an index past the end of the clip list plays nothing.
void ManagerIntro::playEffect(std::size_t clip) {
    if (engine::audio::SoundSource* s = _audioSourceEffetcsIntro.get(); s && clip < _audioClipIntro.size())
        s->playOnce(_audioClipIntro[clip]);
}

void ManagerIntro::saveCoins() {
    // Before the record's check has finished, its values are not the player's yet.
    if (GameManagerGlobal* g = ManagerOpenScript::readyRecord()) {
        g->coinsCount = coinsIntro;
        g->SaveDataGameCloud();
    }
}

// Any word other than these two is ignored, and the panel then stays open with time stopped.
void ManagerIntro::ExitGameIntro(const std::string& word) {
    if (word == "back") {
        world().time().setTimeScale(1);
        playEffect(kClose);
        show(panelExitGameIntro, false);
        // From its first clip, and never twice side by side.
        stopRoutine("Music_Bk_Intro");
        startRoutine("Music_Bk_Intro");
    } else if (word == "exit") {
        playEffect(kClick);
        show(panelExitGameIntro, false);
        if (GameManagerGlobal* g = ManagerOpenScript::readyRecord()) g->SaveDataGameCloud();
        engine::application::quit();
    }
}

// The increase counts before the price is tested: with 100 coins, an increase of 50 and a decrease
// of 120 leave 30. With 100 coins, no increase and a decrease of 150, the balance stays at 100.
// The caller is not told that the price was not taken, so it has to compare beforehand; the
// balance is saved either way.
void ManagerIntro::CoinsManagerIntro(int increase, int decrease) {
    coinsIntro += increase;
    if (coinsIntro >= decrease) coinsIntro -= decrease;
    saveCoins();
}

void ManagerIntro::ActiveOptionPanel() {
    playEffect(kClick);
    show(shipSelectionPanel, false);
    show(shipDisplay, false);
    show(optionPanel, true);
}

void ManagerIntro::CloseOptionPanel() {
    playEffect(kClose);
    show(optionPanel, false);
    show(shipDisplay, true);
    oN = true;
    show(shipSelectionPanel, true);
    AudioManager* audio = AudioManager::instance.get();
    GameManagerGlobal* g = ManagerOpenScript::readyRecord();
    // The panels are already switched back here, so a missing controller, slider or record skips
    // only the storing of the volumes.
    if (!audio || !audio->Sound || !audio->Music || !g) return;
    g->volumeSounds = audio->Sound->value();
    g->volumeMusics = audio->Music->value();
    g->SaveDataGameCloud();
}

// Common to both ways into the store. The scroll position is set before the panel appears, so the
// list opens at the same place whatever the player scrolled to last time.
void ManagerIntro::showStore() {
    playEffect(kClick);
    show(shipSelectionPanel, false);
    show(shipDisplay, false);
    if (engine::Object* reset = storePanelReset.get())
        if (auto* view = reset->getComponent<engine::ui::ScrollView>()) view->setVerticalPosition(1);
    show(storePanel, true);
}

void ManagerIntro::ActiveCoinsStorePanel() {
    showStore();
    // A finished cooldown returns to 0, so a count above 0 means the coins button is still cooling
    // down; one physics step after its start it is already 0.0003. Only then is the ads manager
    // called.
    TimerActiveButtonAds* t = TimerActiveButtonAds::instance.get();
    if (AdsManager* ads = AdsManager::instance.get(); ads && t && t->countTimeCoins > 0)
        ads->ClickAdsIntroCoins_Singleton();
}

void ManagerIntro::CloseCoinsStorePanel() {
    playEffect(kClose);
    // Written back here as well as after a purchase, so leaving the store stores the current
    // balance.
    saveCoins();
    show(storePanel, false);
    show(shipDisplay, true);
    oN = true;
    show(shipSelectionPanel, true);
}

void ManagerIntro::ActiveCoinsStorePanelPopUp() {
    showStore();
    // The low-coins pop-up belongs to the ship carousel, so it is hidden through that instance.
    if (SelectionShipIntro* carousel = SelectionShipIntro::instance.get())
        show(carousel->PopUpCoinsLowPanel, false);
}

void ManagerIntro::ReturnSceneOpen() {
    // The balance lives in this component, so it goes to the record before the scene is left.
    saveCoins();
    if (engine::audio::SoundSource* s = _audioSourceEffetcsIntro.get();
        s && kClose < _audioClipIntro.size()) {
        s->clip = _audioClipIntro[kClose];
        s->play();
    }
    show(shipSelectionPanel, false);
    show(shipDisplay, false);
    if (LoadSceneProgress* loading = LoadSceneProgress::instance.get()) loading->SceneLoad("Open");
}

// One pass plays the clip, waits for its length and starts the routine again under the same name.
// That name is what lets ExitGameIntro stop a waiting pass before starting afresh.
engine::Routine ManagerIntro::Music_Bk_Intro() {
    engine::audio::SoundSource* music = _audioSourceMusicIntro.get();
    if (!music || _audioMusicBkIntro.empty()) co_return;
    music->clip = _audioMusicBkIntro[0];
    music->play();
    co_await engine::seconds(_audioMusicBkIntro[0].length());
    startRoutine("Music_Bk_Intro");
}

}  // namespace game
