#pragma once
// The intro and worlds scenes under test, entered as the game enters them: signed in, the record checked,
// then the scene. Panels and buttons by path, the stored record, the ad service's settings.

#include <string>

#include "engine/ads/ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "tests/game/game_fixture.h"

namespace test {

class MenuSceneTest : public GameTest {
protected:
    // An object by its path from a root, switched off or not, root included.
    engine::Object* find(const std::string& path) {
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (engine::Object* r : h.world().roots()) {
            if (r->name() != engine::Name(rootName)) continue;
            return slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
        }
        return nullptr;
    }
    bool shown(const std::string& path) {
        engine::Object* o = find(path);
        EXPECT_TRUE(o) << "no object " << path;
        return o && o->activeInHierarchy();
    }
    engine::ui::Button& button(const std::string& path) {
        engine::Object* o = at(path);
        auto* b = o ? o->getComponent<engine::ui::Button>() : nullptr;
        if (!b) throw std::runtime_error("no button " + path);
        return *b;
    }
    // A click as the player makes it: the button's calls run in the next frame's input step.
    void tap(const std::string& path) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::Tap;
        e.path = path;
        h.world().input().queue(e);
        h.frames(1);
    }
    void backKey() {
        h.world().input().queue({engine::InputEvent::Kind::Key});
        h.frames(1);
    }
    float alpha(const std::string& path) { return at(path)->getComponent<engine::ui::Label>()->color.a; }
    float timeScale() { return h.time().timeScale(); }
    void play(double s) { h.seconds(s); }
    engine::ads::AdService& ads() { return *h.world().system<engine::ads::AdService>(); }
    void adSettings(const std::string& text) {
        std::string error;
        auto s = engine::ads::parseAdSettings(text, error);
        ASSERT_TRUE(s) << error;
        ads().setSettings(*s);
    }
    // The record as the store holds it once every save asked for so far has landed.
    nlohmann::json stored() {
        auto load = online().cloudSave().load({"DataGame"});
        wait(load);
        if (!load.ok() || !load.value().count("DataGame")) return nullptr;
        return load.value().at("DataGame");
    }
};

}  // namespace test
