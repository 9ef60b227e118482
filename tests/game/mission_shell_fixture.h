#pragma once
// The world scene from the start menu on: panels by path, buttons, the clock, the music and the ad service.

#include <string>

#include "engine/ads/ad_service.h"
#include "engine/audio/sound_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/game/game_fixture.h"

namespace test {

class MissionShellTest : public GameTest {
protected:
    void SetUp() override { enterWorld(); }

    bool shown(const std::string& path) {
        engine::Object* o = at(path);
        EXPECT_TRUE(o) << "no object " << path;
        return o && o->activeInHierarchy();
    }
    engine::ui::Button& button(const std::string& path) {
        engine::Object* o = at(path);
        auto* b = o ? o->getComponent<engine::ui::Button>() : nullptr;
        if (!b) throw std::runtime_error("no button " + path);
        return *b;
    }
    float fill(const std::string& path) { return at(path)->getComponent<engine::ui::Image>()->fillAmount; }
    // A panel button, performed by the frame that follows.
    void press(const std::string& p) {
        manager().MissionDisplay(p);
        h.frames(1);
    }
    float timeScale() { return h.time().timeScale(); }
    // Into the world scene again, with the record kept from the first entry.
    void reenterWorld(const std::function<void(game::GameManagerGlobal&)>& before) {
        before(record());
        ASSERT_TRUE(h.loadScene("Level_1"));
        h.frames(1);
    }
    engine::audio::SoundSource& music() { return *manager()._audioSourceLevel; }
    std::string musicClip() { return music().clip.name(); }
    engine::ads::AdService& ads() { return *h.world().system<engine::ads::AdService>(); }
    void adSettings(const std::string& text) {
        std::string error;
        auto s = engine::ads::parseAdSettings(text, error);
        ASSERT_TRUE(s) << error;
        ads().setSettings(*s);
    }
    // Scaled seconds of play while the clock runs (60 frames a second at time scale 1).
    void play(double s) { h.seconds(s); }
};

}  // namespace test
