#pragma once
// The loading screen of the menu scenes: a panel with a bar, a percentage, a planet name and a picture. A
// caller asks it for a scene by name; it shows the panel, starts the asynchronous load and fills the bar with
// the engine's load progress, with a fixed-rate fill that holds the new scene back until the bar is full, or
// both, as the scene's design chooses.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class LoadSceneProgress : public engine::Component {
public:
    static constexpr float kFakeStep = 0.0125f;
    static constexpr float kFakeEnd = 0.995f;

    engine::Ref<engine::ui::Label> textNamePlanet, textProgress;
    engine::Ref<engine::ui::Image> imageProgress, imageProgressBackground;
    engine::Ref<engine::Object> panelLoading;
    bool isVery = false;  // show the engine's load progress
    bool isFake = false;  // run the fixed-rate fill and hold the new scene until it ends
    std::shared_ptr<engine::SceneLoad> aop;

    static inline engine::Ref<LoadSceneProgress> instance;

    static void describe(engine::Describe<LoadSceneProgress>& d);
    void start() override;

    // Returns at once; a name that is not one of the game's scenes is refused (logged) and nothing shows, and
    // so is any name while a load is on its way.
    void SceneLoad(const std::string& sceneName);
    // The bar's fill and "NN%", the whole part of progress x 100.
    void updateUI(float progress);
    engine::Routine LoadRoutine(std::string sceneName);

    // "Open", "Intro", "Worlds" and "Level_1".."Level_10".
    static bool isKnownScene(std::string_view name);
    // The engine's progress as the bar shows it: full when the load is ready to be let in.
    static float barOf(float engineProgress);
};

}  // namespace game
