#pragma once
// A bare stage for movers and escorts: the camera, both pools, a ship stand-in tagged "Player" low on the
// screen and an anchor tagged "Following_Target" above it. Subjects are small templates added per test.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/register.h"
#include "tests/support/harness.h"

namespace test {

class EnemyStage : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EnemyStage() {
        h.installEngine();
        game::registerClasses();
        h.world().content().addScene("EnemyStage", R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "components": [{"component": "Camera"}]},
            {"template": "PoolObject"}, {"template": "PoolObjectBulletEnemy"},
            {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, -2, 0], "components": [
                {"component": "Body", "fields": {"kind": "kinematic"}},
                {"component": "Circle", "fields": {"radius": 0.4, "trigger": true}}]},
            {"name": "Anchor", "tag": "Following_Target", "layer": "Enemy", "position": [0, 3, 0], "components": [
                {"component": "Body", "fields": {"kind": "kinematic"}},
                {"component": "Circle", "fields": {"radius": 0.5, "trigger": true}}]}]})");
        EXPECT_TRUE(h.loadScene("EnemyStage"));
        h.frames(1);  // the pools fill
        engine::random().reseed(5);
    }

    engine::Object& ship() { return *h.world().find("Player"); }
    engine::Object* anchor() { return h.world().find("Anchor"); }

    engine::Object& spawn(const std::string& templ, engine::Vec3 at) {
        engine::Object* o = h.world().instantiate(h.world().findTemplate(templ), at, 0.0f);
        EXPECT_NE(o, nullptr) << templ << ": "
                              << (h.log().lines().empty() ? "" : h.log().lines().back().text);
        return *o;
    }

    // Frames until one more physics step has run.
    void physicsStep() {
        double t = h.time().fixedTime();
        while (h.time().fixedTime() == t)
            h.frames(1);
    }

    // The objects of this name that are on in the scene now (pooled copies keep their template's name).
    std::vector<engine::Object*> live(const std::string& name) {
        std::vector<engine::Object*> out;
        for (engine::Object* o : h.world().objects())
            if (o->name().str() == name && o->activeInHierarchy() && !o->destroyRequested()) out.push_back(o);
        return out;
    }

    // The copies of this name that came out since the last call: switched on, or taken back to a muzzle.
    std::vector<engine::Object*> newlyOut(const std::string& name) {
        auto& seen = seen_[name];
        std::map<engine::Object*, engine::Vec3> now;
        std::vector<engine::Object*> fresh;
        for (engine::Object* o : live(name)) {
            engine::Vec3 p = o->transform().position();
            auto it = seen.find(o);
            if (it == seen.end() || (p - it->second).length() > 0.5f) fresh.push_back(o);
            now[o] = p;
        }
        seen = std::move(now);
        return fresh;
    }

    // The refusal of a template, or empty when it loads.
    std::string refusal(const std::string& name, const std::string& json) {
        h.world().content().addTemplate(name, json);
        h.log().clear();
        if (h.world().findTemplate(name)) return {};
        return h.log().lines().empty() ? "refused without a word" : h.log().lines().back().text;
    }

    Harness h;

private:
    std::map<std::string, std::map<engine::Object*, engine::Vec3>> seen_;
};

}  // namespace test
