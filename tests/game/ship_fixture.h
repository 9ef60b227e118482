#pragma once
// A world scene with the selected ship shown (as a mission start does), and fingers on the screen.

#include <string>

#include "engine/core/input.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/core/Player_Script.h"
#include "game/core/PoolObject.h"
#include "tests/game/game_fixture.h"

namespace test {

class ShipTest : public GameTest {
protected:
    using State = game::Player_Script::Player_State;

    // Enters the world with this ship selected and shows it below the screen, flying in.
    void enterWithShip(int shipIndex = 0) {
        enterWorld("Level_1", [shipIndex](game::GameManagerGlobal& g) { g.selectIndex = shipIndex; });
        // As after GO: the menus are away and the mission brings the ship in.
        manager().stateAnim = game::ManagerGeneraly::State_Anim::BREAK;
        at("Canvas/StartMenu")->setActive(false);
        manager().ActivePlayer();
    }
    // Runs the fly-in until the ship plays.
    void flyIn() {
        ASSERT_TRUE(stepUntil([this] { return ship().playerState == State::IN_PLAY; }, 120));
    }
    // A respawn, as after a death, flown in.
    void respawn() {
        manager().ActivePlayer();
        flyIn();
    }

    game::Player_Script& ship() { return *manager().player->getComponent<game::Player_Script>(); }
    engine::Body& body() { return *manager().player->getComponent<engine::Body>(); }
    game::PoolObject& pool() { return *game::PoolObject::instance; }
    engine::Vec3 position() { return manager().player->transform().position(); }

    engine::render::CameraView view() { return engine::render::mainView(h.world()); }
    float bottom() { return view().viewportToWorld({0, 0}).y; }
    float top() { return view().viewportToWorld({1, 1}).y; }
    float left() { return view().viewportToWorld({0, 0}).x; }
    float right() { return view().viewportToWorld({1, 1}).x; }

    // Screen pixels of the middle of a UI element.
    engine::Vec2 centreOf(const std::string& path) {
        auto* ui = h.world().system<engine::ui::UiSystem>();
        auto r = ui->screenRect(*at(path));
        EXPECT_TRUE(r.has_value()) << path;
        return r ? (r->min + r->max) * 0.5f : engine::Vec2{};
    }

    // A free spot of the touch pad: the start menu's buttons are elsewhere.
    static constexpr engine::Vec2 kPad{480, 480};

    void down(engine::Vec2 at, int pointer = 0) { queue(engine::InputEvent::Kind::PointerDown, at, pointer); }
    void move(engine::Vec2 at, int pointer = 0) { queue(engine::InputEvent::Kind::PointerMove, at, pointer); }
    void up(engine::Vec2 at, int pointer = 0) { queue(engine::InputEvent::Kind::PointerUp, at, pointer); }

    // Active copies of one kind of the pool.
    static int activeCount(const game::PoolObject::List& list) {
        int n = 0;
        for (const auto& o : list)
            if (o && o->activeInHierarchy()) ++n;
        return n;
    }

private:
    void queue(engine::InputEvent::Kind kind, engine::Vec2 at, int pointer) {
        engine::InputEvent e;
        e.kind = kind;
        e.pointer = pointer;
        e.position = at;
        h.world().input().queue(e);
    }
};

}  // namespace test
