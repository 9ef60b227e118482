#pragma once
// World selection: the ten worlds' buttons, enabled for the worlds the record has unlocked, a list that
// scrolls up to the world last entered and starts its planet's animation, the launch of a world scene
// through the loading screen with its planet's name and picture, the options and exit panels, the menu
// music and the meteors crossing the background.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ManagerWorldsScript : public engine::Component {
public:
    static constexpr int kWorlds = 10;
    // The effect clips by use.
    static constexpr std::size_t kLeave = 0, kConfirm = 1, kExitPanel = 2;

    struct World {
        std::string_view scene, planet, picture;
        int number;
    };
    static const std::array<World, kWorlds> kWorldTable;
    struct Scroll {
        float target, rate;  // position units per second of frame time
    };
    static const std::array<Scroll, kWorlds> kScrollTable;

    std::vector<engine::Ref<engine::ui::Button>> buttonBigWorld;
    std::vector<engine::Ref<engine::ui::Image>> lockImage;
    std::vector<engine::Ref<engine::ui::Label>> textButton;
    engine::Ref<engine::Object> worldMenu, panelExitGameWorlds, optionPanel;
    engine::TemplateRef meteor, asteroid;
    engine::Ref<engine::Object> scrollRectWorlds;
    std::vector<engine::Ref<engine::Object>> worlds;
    engine::Ref<engine::audio::SoundSource> _audioSourceWorld, _audioSourceWorldSounds;
    std::vector<engine::audio::Clip> _audioClipWorld;     // 0 leaving, 1 confirming, 2 exit panel
    std::vector<engine::audio::Clip> _audioMusicBkWorld;  // 0 the menu loop, 1 the launch
    int ultimateWorld = 1;

    static void describe(engine::Describe<ManagerWorldsScript>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    void StartGameScene(const std::string& sceneName);
    void BackIntroScene(const std::string& sceneName);
    // "back" or "exit", from the exit panel's buttons.
    void ExitGame(const std::string& word);
    void ActiveOption();
    void CloseOptionPanel();
    void LevelGameWorlds();

    engine::Routine Music_Bk_World();
    engine::Routine AudioChange();
    engine::Routine MeteorBk();
    engine::Routine WorldsSetupScroll(int world);

    // The row of a world scene's name; nullptr for any other name.
    static const World* worldOf(std::string_view sceneName);

private:
    engine::Routine SetUpWhenReady();
    void playEffect(std::size_t clip);
    void show(const engine::Ref<engine::Object>& o, bool on);
    void spawnMeteor(const engine::TemplateRef& t, float scaleMin, float scaleMax, float speedMin,
                     float speedMax);
    void setScroll(float position);
    float scroll() const;

    bool leaving_ = false;  // a scene is on its way
};

}  // namespace game
