/*
 * Puts together enemy templates as JSON text, adds them to the stage's content and spawns them, so
 * a test states only the fields it cares about. The constructor registers the bullets and the
 * effect that a ring shooter's template refers to by name. After that shooter() takes a kind and
 * extra fields, has shooterJson() write the template, and returns the spawned object, whose state
 * the tests read through the small accessors.
 */
#pragma once
// A stage for the path shooters: the bare enemy stage, a ring bullet and its effect for the ring shooter,
// and one template per test of any kind, with two muzzle points facing down and an animator.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/animator.h"
#include "game/squadrons/Enemy_27.h"
#include "game/squadrons/PathShooter.h"
#include "tests/game/enemy_stage_fixture.h"

namespace test {

class PathShooterStage : public EnemyStage {
protected:
    PathShooterStage() {
        // With speedBullet at 0 the bullet's own component adds no speed, so the body's velocity
        // shows what the ring gave it.
        h.world().content().addTemplate("RingBullet", R"({"name": "RingBullet", "tag": "EnemyShot",
            "layer": "Enemy", "components": [{"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": "Circle", "fields": {"radius": 0.1, "trigger": true}},
            {"component": "BulletEnemyHorizontal", "fields": {"speedBullet": 0}}]})");
        h.world().content().addTemplate("RingBulletWithoutBody", R"({"name": "RingBulletWithoutBody",
            "components": [{"component": "BulletEnemyHorizontal"}]})");
        h.world().content().addTemplate("RingEffect", R"({"name": "RingEffect", "components": [
            {"component": "DestroyAtTime", "fields": {"timeDestroy": 0.3}}]})");
    }

    static std::string shooterJson(const std::string& name, const std::string& kind,
                                   const std::string& fields, bool withAnimator = true,
                                   bool withBody = true) {
        // Field names carry the kind's number as a suffix; Enemy_28 and Enemy_28_III share _28.
        std::string s = kind == "Enemy_26_Path_III" ? "_26" : kind == "Enemy_27" ? "_27" : "_28";
        std::string f = R"("pathPoints)" + s + R"(": [[0, 0]], "speed)" + s + R"(": 2, "pointsPathRange)" +
                        s + R"(": 0.1, "seekStrength)" + s + R"(": 1)";
        if (kind == "Enemy_27")
            f += R"(, "pointSpawnBullet": {"object": "Core"}, "effectSpawn_27": "RingEffect",
                   "bullet_27": "RingBullet")";
        else
            f += R"(, "pointSpawn)" + s + R"(": [{"object": "P1"}, {"object": "P2"}])";
        // The test's fields follow the defaults, so a key given twice, such as speed_27, counts on
        // the later value being the one kept.
        if (!fields.empty()) f += ", " + fields;
        std::string components;
        if (withBody) components += R"({"component": "Body", "fields": {"kind": "kinematic"}}, )";
        components += R"({"component": "Circle", "fields": {"radius": 0.3, "trigger": true}})";
        // Each flag leads from Idle to its own state and back: Shot_28 to A, Shot to B.
        if (withAnimator)
            components +=
                R"(, {"component": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "A"},
                {"name": "B"}], "transitions": [
                {"from": "Idle", "to": "A", "when": ["Shot_28"]}, {"from": "A", "to": "Idle", "when": ["!Shot_28"]},
                {"from": "Idle", "to": "B", "when": ["Shot"]}, {"from": "B", "to": "Idle", "when": ["!Shot"]}]}})";
        components += R"(, {"component": ")" + kind + R"(", "fields": {)" + f + "}}";
        return R"({"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy", "components": [)" +
               components +
               R"(], "children": [
                {"name": "P1", "position": [-0.3, -0.4, 0], "rotation": 180},
                {"name": "P2", "position": [0.3, -0.4, 0], "rotation": 180}, {"name": "Core"}]})";
    }

    engine::Object& shooter(const std::string& kind, const std::string& fields, engine::Vec3 at = {0, 0, 0}) {
        // A new name per call, so two shooters in one test can have different fields.
        std::string name = "Shooter" + std::to_string(++made_);
        h.world().content().addTemplate(name, shooterJson(name, kind, fields));
        return spawn(name, at);
    }
    // The object must carry the component, as the pointer is not checked; the ring shooter is read
    // through rings() instead.
    static game::PathShooter& follow(engine::Object& o) { return *o.getComponent<game::PathShooter>(); }
    static game::Enemy_27& rings(engine::Object& o) { return *o.getComponent<game::Enemy_27>(); }
    static bool animBool(engine::Object& o, const char* name) {
        return o.getComponent<engine::render::Animator>()->boolParameter(name);
    }

    int made_ = 0;
};

}  // namespace test
