#pragma once
// A bare world with the engine's parts and the game's classes, for the barrage family: bullets, guns and
// builders made from small in-memory templates, with the default camera view (centred at the origin, 5 units
// above and below, 2.8125 to either side).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "game/Barrage/BulletComponent.h"
#include "game/register.h"
#include "tests/support/harness.h"

namespace test {

class BarrageTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kHalfWidth = 2.8125f;
    static constexpr float kHalfHeight = 5;

    BarrageTest() {
        h.installEngine();
        game::registerClasses();
    }

    // A template of one object: a 1 x 1 sprite and the given component entries (the inside of a JSON list).
    void addTemplate(const std::string& name, const std::string& components,
                     const std::string& tag = "EnemyShot") {
        std::string list = R"({"component": "Sprite", "fields": {"sprite": "turret_grey"}})";
        if (!components.empty()) list += ", " + components;
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "tag": ")" + tag +
                                                  R"(", "layer": "Enemy", "components": [)" + list + "]}");
    }
    // A plain bullet template, its BulletComponent fields given as JSON (the inside of an object).
    void addBullet(const std::string& name, const std::string& fields = "", const std::string& more = "") {
        addTemplate(name, R"({"component": "BulletComponent", "fields": {)" + fields + "}}" +
                              (more.empty() ? "" : ", " + more));
    }
    engine::Object& spawn(const std::string& name, engine::Vec3 at = {}, float rotation = 0) {
        engine::Object* o = h.world().instantiate(h.world().findTemplate(name), at, rotation);
        EXPECT_NE(o, nullptr) << name << ": " << (h.log().lines().empty() ? "" : h.log().lines().back().text);
        return *o;
    }
    template <class T>
    static T& component(engine::Object& o) {
        T* c = o.getComponent<T>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static game::BulletComponent& bullet(engine::Object& o) { return component<game::BulletComponent>(o); }
    // Every bullet in the world, oldest first (ones made this frame included).
    std::vector<game::BulletComponent*> bullets() { return h.world().findAll<game::BulletComponent>(); }
    // An object the guns and homing bullets aim at.
    engine::Object& ship(engine::Vec3 at) {
        engine::Object& s = h.make("ShipStandIn");
        s.setTag(engine::Name("Player"));
        s.transform().setPosition(at);
        return s;
    }
    // The text of the last log line, for refusals.
    std::string lastLine() { return h.log().lines().empty() ? "" : h.log().lines().back().text; }

    Harness h;
};

}  // namespace test
