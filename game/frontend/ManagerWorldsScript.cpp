/*
 * Runs the world selection menu from the player's record: it opens the unlocked worlds, scrolls
 * the list to the one last entered and launches a chosen world through the loading screen.
 * onCreate puts buttons, planets and panels in their closed state, start then begins music, scroll
 * and meteors, and SetUpWhenReady repeats the record's part if the record arrives later. Music and
 * meteors are routines that restart themselves by name, so they are stopped or looked up by that
 * name. The leaving_ flag lets one departure through at a time, and the exit panel pauses the
 * scene through the world's time scale.
 */
#include "game/frontend/ManagerWorldsScript.h"

#include "engine/audio/clip_codec.h"
#include "engine/core/application.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/ui/scroll_view.h"
#include "game/core/GameManagerGlobal.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/BackgroundMeteors.h"
#include "game/frontend/LoadSceneProgress.h"
#include "game/frontend/ManagerOpenScript.h"

namespace game {
namespace {

constexpr float kLockedAlpha = 0.2f;
constexpr engine::Color kPlanetNameColor{1, 1, 1, 1};

engine::render::Animator* animatorOf(const engine::Ref<engine::Object>& o) {
    return o ? o->getComponent<engine::render::Animator>() : nullptr;
}

}  // namespace

// The number is stored as worldsActiveCount at launch and later picks row number - 1 of
// kScrollTable and of worlds, so the three must keep one order: Level_4 stores 4 and leads to
// index 3.
const std::array<ManagerWorldsScript::World, ManagerWorldsScript::kWorlds> ManagerWorldsScript::kWorldTable{{
    {"Level_1", "EARTH", "Sprite/PlanetLevel_1", 1},
    {"Level_2", "ALPHA AGOS", "Sprite/PlanetLevel_2", 2},
    {"Level_3", "ANALTAIR", "Sprite/PlanetLevel_3", 3},
    {"Level_4", "BYNARIUS", "Sprite/PlanetLevel_4", 4},
    {"Level_5", "DARKEDEN", "Sprite/PlanetLevel_5", 5},
    {"Level_6", "GORGONIUS", "Sprite/PlanetLevel_6", 6},
    {"Level_7", "IXIDIUM", "Sprite/PlanetLevel_7", 7},
    {"Level_8", "OLTENUS", "Sprite/PlanetLevel_8", 8},
    {"Level_9", "PROTEUS", "Sprite/PlanetLevel_9", 9},
    {"Level_10", "RUBENS", "Sprite/PlanetLevel_10", 10},
}};

// The list starts at 0 and climbs to target: world 1 needs 0.99 / 1, about a second, and world 8
// needs 0.15 / 0.25, or 0.6 seconds. Targets stay below 1, the value scroll() reports without a
// view.
const std::array<ManagerWorldsScript::Scroll, ManagerWorldsScript::kWorlds> ManagerWorldsScript::kScrollTable{
    {
        {0.99f, 1},
        {0.98f, 1},
        {0.85f, 1},
        {0.75f, 1},
        {0.6f, 1},
        {0.45f, 1},
        {0.3f, 1},
        {0.15f, 0.25f},
        {0.005f, 0.25f},
        {0.005f, 0.25f},
    }};

void ManagerWorldsScript::describe(engine::Describe<ManagerWorldsScript>& d) {
    using M = ManagerWorldsScript;
    d.field("buttonBigWorld", &M::buttonBigWorld)
        .field("lockImage", &M::lockImage)
        .field("textButton", &M::textButton)
        .field("worldMenu", &M::worldMenu)
        .field("panelExitGameWorlds", &M::panelExitGameWorlds)
        .field("optionPanel", &M::optionPanel)
        .field("meteor", &M::meteor)
        .field("asteroid", &M::asteroid)
        .field("scrollRectWorlds", &M::scrollRectWorlds)
        .field("worlds", &M::worlds)
        .field("_audioClipWorld", &M::_audioClipWorld)
        .field("_audioMusicBkWorld", &M::_audioMusicBkWorld);
    d.method("StartGameScene", &M::StartGameScene)
        .method("BackIntroScene", &M::BackIntroScene)
        .method("ExitGame", &M::ExitGame)
        .method("ActiveOption", &M::ActiveOption)
        .method("CloseOptionPanel", &M::CloseOptionPanel)
        .method("LevelGameWorlds", &M::LevelGameWorlds);
    // Routines started by bare name are registered here; SetUpWhenReady is not, so start passes it
    // as a routine already made.
    d.routine("Music_Bk_World", &M::Music_Bk_World)
        .routine("AudioChange", &M::AudioChange)
        .routine("MeteorBk", &M::MeteorBk)
        .routine("WorldsSetupScroll", &M::WorldsSetupScroll);
    d.check([](const M& m) -> std::string {
        // The parallel lists must hold exactly ten entries because one index runs through them;
        // the clip lists may be longer, as only their first entries are used. An empty string
        // reports no fault.
        auto ten = [](std::size_t n) { return n == static_cast<std::size_t>(kWorlds); };
        if (!ten(m.buttonBigWorld.size())) return "buttonBigWorld needs the 10 world buttons";
        if (!ten(m.lockImage.size())) return "lockImage needs the 10 padlocks";
        if (!ten(m.textButton.size())) return "textButton needs the 10 captions";
        if (!ten(m.worlds.size())) return "worlds needs the 10 planets";
        if (m._audioClipWorld.size() < 3) return "_audioClipWorld needs the leave, confirm and exit clips";
        if (m._audioMusicBkWorld.size() < 2) return "_audioMusicBkWorld needs the menu loop and the launch";
        return {};
    });
}

const ManagerWorldsScript::World* ManagerWorldsScript::worldOf(std::string_view sceneName) {
    for (const World& w : kWorldTable)
        if (w.scene == sceneName) return &w;
    return nullptr;
}

// Buttons stay unusable until LevelGameWorlds has read the record, and planets stand still until
// WorldsSetupScroll reaches one. Without a record object ultimateWorld keeps its default of 1.
void ManagerWorldsScript::onCreate() {
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) ultimateWorld = g->worldsActiveCount;
    for (auto& b : buttonBigWorld)
        if (b) b->interactable = false;
    for (auto& w : worlds)
        if (engine::render::Animator* a = animatorOf(w)) a->setEnabled(false);
    show(panelExitGameWorlds, false);
    show(optionPanel, false);
}

void ManagerWorldsScript::start() {
    // The exit panel and the opening scene's GoSceneIntro set the scale to 0, so time is set
    // running before the timed routines start.
    world().time().setTimeScale(1);
    _audioSourceWorld = object().getComponent<engine::audio::SoundSource>();
    if (engine::Object* effects = world().find("EffectsSoundPlay"))
        _audioSourceWorldSounds = effects->getComponent<engine::audio::SoundSource>();
    startRoutine("Music_Bk_World");
    setScroll(0);
    startRoutine("WorldsSetupScroll", WorldsSetupScroll(ultimateWorld));
    LevelGameWorlds();
    startRoutine("MeteorBk");
    // Started straight into this scene, the record may still be on its way.
    if (!ManagerOpenScript::readyRecord()) startRoutine("SetUpWhenReady", SetUpWhenReady());
}

engine::Routine ManagerWorldsScript::SetUpWhenReady() {
    co_await engine::until([] { return ManagerOpenScript::readyRecord() != nullptr; });
    ultimateWorld = ManagerOpenScript::readyRecord()->worldsActiveCount;
    // The scroll begun with the early value must end first, or two routines would move the same
    // list, perhaps towards different targets.
    stopRoutine("WorldsSetupScroll");
    setScroll(0);
    startRoutine("WorldsSetupScroll", WorldsSetupScroll(ultimateWorld));
    LevelGameWorlds();
}

// The back key opens the exit panel and stops game time; ExitGame("back") sets it going again.
void ManagerWorldsScript::frameStep(float) {
    if (!world().input().backWentDown()) return;
    playEffect(kExitPanel);
    world().time().setTimeScale(0);
    show(panelExitGameWorlds, true);
}

void ManagerWorldsScript::show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.get()) obj->setActive(on);
}

void ManagerWorldsScript::playEffect(std::size_t clip) {
    engine::audio::SoundSource* s = _audioSourceWorldSounds.get();
    if (!s || clip >= _audioClipWorld.size()) return;
    s->clip = _audioClipWorld[clip];
    s->play();
}

void ManagerWorldsScript::setScroll(float position) {
    if (engine::Object* o = scrollRectWorlds.get())
        if (auto* view = o->getComponent<engine::ui::ScrollView>()) view->setVerticalPosition(position);
}

// Without a view the answer is 1, above every target in kScrollTable, so the loop in
// WorldsSetupScroll ends at once.
float ManagerWorldsScript::scroll() const {
    engine::Object* o = scrollRectWorlds.get();
    auto* view = o ? o->getComponent<engine::ui::ScrollView>() : nullptr;
    return view ? view->verticalPosition() : 1;
}

void ManagerWorldsScript::LevelGameWorlds() {
    show(worldMenu, true);
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    // Button, caption and padlock change together: a locked world gets a dead button, a caption at
    // alpha 0.2 and a visible padlock. Without a record object all ten are locked.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kWorlds); ++i) {
        // A record's list shorter than ten leaves the worlds beyond it locked.
        bool unlocked = g && i < g->worlds.size() && g->worlds[i];
        if (i < buttonBigWorld.size() && buttonBigWorld[i]) buttonBigWorld[i]->interactable = unlocked;
        if (i < textButton.size() && textButton[i]) textButton[i]->color.a = unlocked ? 1.0f : kLockedAlpha;
        if (i < lockImage.size() && lockImage[i]) lockImage[i]->object().setActive(!unlocked);
    }
}

engine::Routine ManagerWorldsScript::WorldsSetupScroll(int worldNumber) {
    // A number outside 1 to 10 has no row, so the list stays where it is and no planet is
    // animated.
    if (worldNumber < 1 || worldNumber > kWorlds) co_return;
    const Scroll& s = kScrollTable[static_cast<std::size_t>(worldNumber - 1)];
    // One step a frame, by the frame time: the list stands still while the game is paused.
    while (scroll() < s.target) {
        // The last step may pass the target: at 60 frames a second world 9 moves about 0.0042 a
        // frame, so it stops near 0.0083 after two steps, past 0.005.
        setScroll(scroll() + world().time().deltaTime() * s.rate);
        co_await engine::nextFrame();
    }
    co_await engine::seconds(0.5f);
    if (engine::render::Animator* a = animatorOf(worlds[static_cast<std::size_t>(worldNumber - 1)]))
        a->setEnabled(true);
}

// Everything that can refuse the launch is tested before leaving_ is set and the menu hidden, so a
// refusal leaves the scene usable, and a second press during a launch does nothing.
void ManagerWorldsScript::StartGameScene(const std::string& sceneName) {
    if (leaving_) return;
    LoadSceneProgress* loading = LoadSceneProgress::instance.get();
    if (!loading || !LoadSceneProgress::isKnownScene(sceneName)) {
        // The menu stays: nothing would come to replace it.
        engine::log::error("worlds: \"" + sceneName + "\" cannot be launched");
        return;
    }
    leaving_ = true;
    show(worldMenu, false);
    startRoutine("AudioChange");
    loading->SceneLoad(sceneName);
    const World* w = worldOf(sceneName);
    // A known scene outside kWorldTable still loads, but gets no planet picture or name and leaves
    // the record alone.
    if (!w) return;
    for (auto* image : {loading->imageProgress.get(), loading->imageProgressBackground.get()})
        if (image) image->sprite = std::string(w->picture);
    if (engine::ui::Label* name = loading->textNamePlanet.get()) {
        name->text = std::string(w->planet);
        name->color = kPlanetNameColor;
    }
    if (GameManagerGlobal* g = ManagerOpenScript::readyRecord()) {
        // This is the world the list scrolls to on the next visit.
        g->worldsActiveCount = w->number;
        g->SaveDataGameCloud();
    }
}

engine::Routine ManagerWorldsScript::AudioChange() {
    if (engine::audio::SoundSource* s = _audioSourceWorldSounds.get(); s && kConfirm < _audioClipWorld.size())
        s->playOnce(_audioClipWorld[kConfirm]);
    // Stopped before the launch track is set, as the loop would put the menu track back when its
    // wait ended.
    stopRoutine("Music_Bk_World");
    co_await engine::nextFrame();
    engine::audio::SoundSource* music = _audioSourceWorld.get();
    if (!music || _audioMusicBkWorld.size() < 2) co_return;
    music->clip = _audioMusicBkWorld[1];
    music->play();
}

engine::Routine ManagerWorldsScript::Music_Bk_World() {
    engine::audio::SoundSource* music = _audioSourceWorld.get();
    if (!music || _audioMusicBkWorld.empty()) co_return;
    music->clip = _audioMusicBkWorld[0];
    music->play();
    co_await engine::seconds(_audioMusicBkWorld[0].length());
    startRoutine("Music_Bk_World");
}

engine::Routine ManagerWorldsScript::MeteorBk() {
    auto& r = engine::random();
    // One draw settles the kind for the whole wave. With two spawns the next wave comes after 4.8
    // to 7.8 seconds: two pauses of 1 to 2 and one of 2.8 to 3.8.
    bool meteors = r.range(0, 1) == 0;
    int count = r.range(1, 2);
    for (int i = 0; i < count; ++i) {
        if (meteors)
            spawnBackgroundMeteor(world(), meteor, 0.25f, 0.85f, 3, 8);
        else
            spawnBackgroundMeteor(world(), asteroid, 0.05f, 0.45f, 2, 5);
        co_await engine::seconds(r.range(1.0f, 2.0f));
    }
    co_await engine::seconds(r.range(2.8f, 3.8f));
    startRoutine("MeteorBk");
}

// Words other than "back" and "exit" do nothing.
void ManagerWorldsScript::ExitGame(const std::string& word) {
    if (word == "back") {
        playEffect(kLeave);
        world().time().setTimeScale(1);
        // The paused loop goes on; a second one beside it would double the meteors.
        if (!isRoutineRunning("MeteorBk")) startRoutine("MeteorBk");
        show(panelExitGameWorlds, false);
    } else if (word == "exit") {
        // The record is saved ahead of the quit request, and only when it is ready.
        if (GameManagerGlobal* g = ManagerOpenScript::readyRecord()) g->SaveDataGameCloud();
        playEffect(kConfirm);
        engine::application::quit();
        show(panelExitGameWorlds, false);
    }
}

void ManagerWorldsScript::BackIntroScene(const std::string& sceneName) {
    if (leaving_) return;
    if (!LoadSceneProgress::isKnownScene(sceneName)) {
        engine::log::error("worlds: \"" + sceneName + "\" is not a scene of the game");
        return;
    }
    leaving_ = true;
    if (GameManagerGlobal* g = ManagerOpenScript::readyRecord()) g->SaveDataGameCloud();
    if (engine::audio::SoundSource* music = _audioSourceWorld.get()) music->stop();
    playEffect(kLeave);
    // A load that is refused clears the flag again, so that another departure can be tried.
    if (!world().loadScene(sceneName)) leaving_ = false;
}

void ManagerWorldsScript::ActiveOption() {
    playEffect(kConfirm);
    show(optionPanel, true);
}

void ManagerWorldsScript::CloseOptionPanel() {
    playEffect(kConfirm);
    show(optionPanel, false);
    AudioManager* audio = AudioManager::instance.get();
    GameManagerGlobal* g = ManagerOpenScript::readyRecord();
    // The volumes are kept as a pair: without both sliders and a ready record nothing is stored,
    // though the panel has closed.
    if (!audio || !audio->Sound || !audio->Music || !g) return;
    g->volumeSounds = audio->Sound->value();
    g->volumeMusics = audio->Music->value();
    g->SaveDataGameCloud();
}

}  // namespace game
