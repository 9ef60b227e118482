#include "game/frontend/LoadSceneProgress.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/log.h"

namespace game {

namespace {

// The engine's progress stops here while a load waits to be let in.
constexpr float kReadyProgress = 0.9f;

}  // namespace

void LoadSceneProgress::describe(engine::Describe<LoadSceneProgress>& d) {
    d.field("textNamePlanet", &LoadSceneProgress::textNamePlanet)
        .field("textProgress", &LoadSceneProgress::textProgress)
        .field("imageProgress", &LoadSceneProgress::imageProgress)
        .field("imageProgressBackground", &LoadSceneProgress::imageProgressBackground)
        .field("panelLoading", &LoadSceneProgress::panelLoading)
        .field("isVery", &LoadSceneProgress::isVery)
        .field("isFake", &LoadSceneProgress::isFake)
        .method("SceneLoad", &LoadSceneProgress::SceneLoad);
}

void LoadSceneProgress::start() {
    instance = this;
}

bool LoadSceneProgress::isKnownScene(std::string_view name) {
    if (name == "Open" || name == "Intro" || name == "Worlds") return true;
    constexpr std::string_view kLevel = "Level_";
    if (name.substr(0, kLevel.size()) != kLevel) return false;
    std::string_view n = name.substr(kLevel.size());
    for (int i = 1; i <= 10; ++i)
        if (n == std::to_string(i)) return true;
    return false;
}

float LoadSceneProgress::barOf(float engineProgress) {
    return std::clamp(engineProgress / kReadyProgress, 0.0f, 1.0f);
}

void LoadSceneProgress::SceneLoad(const std::string& sceneName) {
    if (!isKnownScene(sceneName)) {
        engine::log::error("loading screen: \"" + sceneName + "\" is not a scene of the game");
        return;
    }
    if (aop && !aop->done) {
        // One scene at a time: a second press of the same button must not start a second load.
        engine::log::warning("loading screen: \"" + aop->name + "\" is on its way; \"" + sceneName +
                             "\" is not loaded");
        return;
    }
    if (engine::Object* p = panelLoading.get()) p->setActive(true);
    updateUI(0);
    startRoutine("LoadRoutine", LoadRoutine(sceneName));
}

void LoadSceneProgress::updateUI(float progress) {
    if (engine::ui::Image* bar = imageProgress.get()) bar->fillAmount = progress;
    if (engine::ui::Label* label = textProgress.get())
        label->text = std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

engine::Routine LoadSceneProgress::LoadRoutine(std::string sceneName) {
    aop = world().loadSceneAsync(sceneName);
    if (!aop) co_return;  // refused by the engine, logged there
    std::shared_ptr<engine::SceneLoad> load = aop;
    // Without the fake fill the scene comes in as soon as it is loaded.
    load->allowActivation = !isFake;
    if (isVery) {
        // Once a frame, at any time scale, until the load is ready (held back) or done.
        while (true) {
            updateUI(barOf(load->progress));
            if (load->done || load->progress >= kReadyProgress) break;
            co_await engine::nextFrame();
        }
    }
    if (!isFake) co_return;
    float fake = kFakeStep;
    updateUI(fake);
    while (true) {
        co_await engine::nextFrame();
        if (fake > kFakeEnd) break;
        fake += kFakeStep;
        updateUI(fake);
    }
    load->allowActivation = true;
}

}  // namespace game
