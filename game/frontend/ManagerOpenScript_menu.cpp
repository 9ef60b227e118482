// The opening scene's menu panels, the credits scroll, the music and the meteors, the start and quitting.
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/scroll_view.h"
#include "game/core/GameManagerGlobal.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/BackgroundMeteors.h"
#include "game/frontend/LoadSceneProgress.h"
#include "game/frontend/ManagerOpenScript.h"

namespace game {

namespace {

// Indexes into two lists: kClick and kBack pick from audioClip, while kLeaving picks from musicBk,
// where it is also the third track of the loop in MusicBk.
constexpr std::size_t kClick = 0, kBack = 1, kLeaving = 2;
// At this rate the way from position 1 down to kCreditsEnd is 0.95 / 0.03, about 32 seconds of
// frame time.
constexpr float kCreditsRate = 0.03f;  // of the credits' height per second
constexpr float kCreditsEnd = 0.05f;

}  // namespace

// Plays nothing when the source is gone or the clip list is too short, so the panel methods can
// call it first without a check.
void ManagerOpenScript::click() {
    if (engine::audio::SoundSource* s = audioSorceEffects.get(); s && audioClip.size() > kClick)
        s->playOnce(audioClip[kClick]);
}

void ManagerOpenScript::back() {
    if (engine::audio::SoundSource* s = audioSorceEffects.get(); s && audioClip.size() > kBack)
        s->playOnce(audioClip[kBack]);
}

void ManagerOpenScript::OpenSetting() {
    click();
    showPanel(settingPanel, true);
}

void ManagerOpenScript::CloseSetting() {
    back();
    showPanel(settingPanel, false);
}

void ManagerOpenScript::OpenInfoGame() {
    click();
    showPanel(infoGamePanel, true);
    // The text goes back to position 1 on opening, wherever it was left last time.
    if (engine::Object* info = infoGamePanel.get())
        if (auto* view = info->getComponentInChildren<engine::ui::ScrollView>()) view->setVerticalPosition(1);
    showPanel(settingPanel, false);
}

void ManagerOpenScript::CloseInfoGame() {
    back();
    showPanel(infoGamePanel, false);
    showPanel(settingPanel, true);
}

void ManagerOpenScript::OpenOptionsGame() {
    click();
    showPanel(optionsGamePanel, true);
    showPanel(settingPanel, false);
}

// The panels switch before the sliders are read, so leaving the options works without them; the
// record then keeps its old volumes.
void ManagerOpenScript::CloseOptionsGame() {
    back();
    showPanel(optionsGamePanel, false);
    showPanel(settingPanel, true);
    AudioManagerOpen* audio = AudioManagerOpen::instance.get();
    if (!audio || !audio->Sound || !audio->Music) return;
    float sound = audio->Sound->value(), music = audio->Music->value();
    // Both volumes are captured by value, so the change holds no reference to the sliders or to
    // these locals.
    changeRecord([sound, music](GameManagerGlobal& g) {
        g.volumeSounds = sound;
        g.volumeMusics = music;
    });
}

// The settings panel is left as it is, so CloseCreditGame has none to bring back, unlike the info
// and options panels.
void ManagerOpenScript::OpenCreditGame() {
    click();
    showPanel(creditsGamePanel, true);
    if (engine::ui::ScrollView* view = scrollRectCredit.get()) view->setVerticalPosition(1);
    startRoutine("ScrollCreditText");
}

void ManagerOpenScript::CloseCreditGame() {
    back();
    showPanel(creditsGamePanel, false);
    // The running scroll stops first; otherwise it would go on lowering the position that
    // BackScrollCreditText sets back to 1.
    stopRoutine(engine::Name("ScrollCreditText"));
    startRoutine("BackScrollCreditText");
}

engine::Routine ManagerOpenScript::ScrollCreditText() {
    engine::ui::ScrollView* view = scrollRectCredit.get();
    while (view && view->verticalPosition() >= kCreditsEnd) {
        view->setVerticalPosition(view->verticalPosition() - world().time().deltaTime() * kCreditsRate);
        co_await engine::nextFrame();
        // A frame has passed and the view may be gone, so the pointer is fetched again; null ends
        // the loop.
        view = scrollRectCredit.get();
    }
}

engine::Routine ManagerOpenScript::BackScrollCreditText() {
    if (engine::ui::ScrollView* view = scrollRectCredit.get()) view->setVerticalPosition(1);
    co_await engine::nextFrame();
}

void ManagerOpenScript::OpenAccountPlayer() {
    click();
    showPanel(accountPlayerPanel, true);
    showPanel(settingPanel, false);
}

void ManagerOpenScript::CloseAccountPlayer() {
    click();
    showPanel(accountPlayerPanel, false);
    showPanel(settingPanel, true);
}

void ManagerOpenScript::GoSceneIntro() {
    click();
    // MusicBk would otherwise put its next track over the leaving one as soon as its current wait
    // ran out.
    stopRoutine(engine::Name("MusicBk"));
    if (engine::audio::SoundSource* music = audioSorceMusics.get(); music && musicBk.size() > kLeaving) {
        music->clip = musicBk[kLeaving];
        music->play();
    }
    if (LoadSceneProgress* loading = LoadSceneProgress::instance.get())
        loading->SceneLoad("Intro");
    else
        engine::log::error("no loading screen in this scene to load \"Intro\"");
    world().time().setTimeScale(0);
}

void ManagerOpenScript::QuitApplication() {
    click();
    stopRoutine(engine::Name("MusicBk"));
    if (engine::audio::SoundSource* music = audioSorceMusics.get(); music && musicBk.size() > kLeaving) {
        music->clip = musicBk[kLeaving];
        music->play();
    }
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    // The record is sent only while its object is active, and not at all once accountDelete is
    // set.
    if (g && g->object().activeInHierarchy() && !accountDelete) g->SaveDataGameCloud();
    // The loop ends with this frame; the engine's shutdown then gives the save a few seconds to land.
    engine::application::quit();
}

engine::Routine ManagerOpenScript::MusicBk() {
    engine::audio::SoundSource* music = audioSorceMusics.get();
    if (!music || musicBk.size() < 3) co_return;
    // The first track gives way 0.6 seconds before its end: a 30 second clip is followed after
    // 29.4. The other two play out in full.
    const float waits[3] = {musicBk[0].length() - 0.6f, musicBk[1].length(), musicBk[2].length()};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(music = audioSorceMusics.get())) co_return;
        music->clip = musicBk[i];
        music->play();
        co_await engine::seconds(waits[i]);
    }
    // A new run under the same name takes the place of a loop, so stopRoutine with that name still
    // finds the music.
    startRoutine("MusicBk");
}

void ManagerOpenScript::spawnMeteor(const engine::TemplateRef& t, float scaleMin, float scaleMax,
                                    float speedMin, float speedMax) {
    spawnBackgroundMeteor(world(), t, scaleMin, scaleMax, speedMin, speedMax);
}

engine::Routine ManagerOpenScript::MeteorBkOpen() {
    auto& r = engine::random();
    // One draw decides the whole wave, so meteors and asteroids do not mix within it. A wave of
    // two meteors takes 3.6 to 6.6 seconds with its closing pause.
    int kind = r.range(0, 1);
    int count = r.range(1, 2);
    for (int i = 0; i < count; ++i) {
        if (kind == 0) {
            spawnMeteor(meteorOpen, 0.25f, 0.85f, 3, 8);
            co_await engine::seconds(r.range(0.8f, 1.8f));
        } else {
            spawnMeteor(asteroidOpen, 0.1f, 0.55f, 2, 5);
            co_await engine::seconds(r.range(1.0f, 2.0f));
        }
    }
    co_await engine::seconds(r.range(2.0f, 3.0f));
    startRoutine("MeteorBkOpen");
}

}  // namespace game
