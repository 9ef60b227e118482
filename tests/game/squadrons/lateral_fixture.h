#pragma once
// A stage for the lateral enemies: the bare enemy stage, and one template per test of any member, with two
// muzzle points facing down, two gun children, a laser child and its effect, a spinner and an animator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/animator.h"
#include "game/squadrons/Enemy_Lateral/LateralMembers.h"
#include "tests/game/enemy_stage_fixture.h"

namespace test {

// A member's names, as its template writes them.
struct LateralMember {
    const char* component;
    const char* suffix;   // of the flight fields
    const char* muzzles;  // null: none
    const char* guns;     // "gun_46_47", "gun" or null
    bool timed;           // 41 and 42
};

inline const LateralMember kLateralMembers[] = {
    {"Enemy_28_Lateral", "_28", "pointSpawn_28", nullptr, false},
    {"Enemy_36_Lateral", "_36", "pointSpawn_36", nullptr, false},
    {"Enemy_43_Lateral", "_43", "pointSpawn_43", nullptr, false},
    {"Enemy_37_Lateral", "_37", "pointSpawn_37", nullptr, false},
    {"Enemy_41_Lateral", "", "pointSpawnBullet", nullptr, true},
    {"Enemy_42_Lateral", "", "pointSpawnBullet", nullptr, true},
    {"Enemy_46_47_Lateral", "_46_47", nullptr, "gun_46_47", false},
    {"Enemy_48_49_Lateral", "", nullptr, "gun", false},
    {"Enemy_50_Lateral", "", nullptr, "gun", false},
};

inline const LateralMember& lateralMember(const std::string& component) {
    for (const auto& m : kLateralMembers)
        if (component == m.component) return m;
    throw std::invalid_argument(component);
}

class LateralStage : public EnemyStage {
protected:
    // Every bool the members switch, each with a state of its own, so the trace and tests can see them.
    static std::string animator() {
        return R"({"component": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "A"}, {"name": "B"},
            {"name": "C"}, {"name": "D"}], "transitions": [
            {"from": "Idle", "to": "A", "when": ["attack"]}, {"from": "A", "to": "Idle", "when": ["!attack"]},
            {"from": "Idle", "to": "B", "when": ["canShot"]}, {"from": "B", "to": "Idle", "when": ["!canShot"]},
            {"from": "Idle", "to": "C", "when": ["isShot"]}, {"from": "C", "to": "Idle", "when": ["!isShot"]},
            {"from": "Idle", "to": "D", "when": ["Shot_28"]}, {"from": "D", "to": "Idle", "when": ["!Shot_28"]}]}})";
    }

    // The member's template: `fields` are added to its defaults (a one-point fallback path at the origin
    // flown at 2, arrival range 0.1, seek strength 1, the muzzles and guns named).
    static std::string lateralJson(const std::string& name, const LateralMember& m, const std::string& fields,
                                   bool withSpinner = true, bool withAnimator = true, bool withBody = true) {
        std::string s = m.suffix;
        std::string f = R"("pathPoints)" + s + R"(": [[0, 0]], "speed)" + s + R"(": 2, "pointsPathRange)" +
                        s + R"(": 0.1, "seekStrength)" + s + R"(": 1)";
        if (m.muzzles) f += std::string(R"(, ")") + m.muzzles + R"(": [{"object": "P1"}, {"object": "P2"}])";
        if (m.guns && std::string(m.guns) == "gun")
            f += R"(, "gun": [{"object": "GunA"}, {"object": "GunB"}])";
        if (m.guns && std::string(m.guns) == "gun_46_47") f += R"(, "gun_46_47": {"object": "GunA"})";
        if (std::string(m.component) == "Enemy_42_Lateral")
            f += R"(, "laser": {"object": "LaserEnemyBeam"}, "effectLaser": [{"object": "Fx"}])";
        if (std::string(m.component).starts_with("Enemy_28") ||
            std::string(m.component).starts_with("Enemy_36") ||
            std::string(m.component).starts_with("Enemy_43"))
            f += R"(, "parAnim": "attack")";
        if (!fields.empty()) f += ", " + fields;
        std::string components;
        if (withBody) components += R"({"component": "Body", "fields": {"kind": "kinematic"}}, )";
        components += R"({"component": "Circle", "fields": {"radius": 0.3, "trigger": true}})";
        if (withSpinner)
            components +=
                R"(, {"component": "RotateObject", "enabled": false, "fields": {"rotazioneSpeed": 20}})";
        if (withAnimator) components += ", " + animator();
        components += R"(, {"component": ")" + std::string(m.component) + R"(", "fields": {)" + f + "}}";
        return R"({"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy", "components": [)" +
               components +
               R"(], "children": [
                {"name": "P1", "position": [-0.3, -0.4, 0], "rotation": 180},
                {"name": "P2", "position": [0.3, -0.4, 0], "rotation": 180},
                {"name": "GunA"}, {"name": "GunB"}, {"template": "LaserEnemyBeam"}, {"name": "Fx"}]})";
    }

    engine::Object& lateral(const std::string& component, const std::string& fields,
                            engine::Vec3 at = {0, 0, 0}) {
        std::string name = "Lateral" + std::to_string(++made_);
        h.world().content().addTemplate(name, lateralJson(name, lateralMember(component), fields));
        return spawn(name, at);
    }

    static game::LateralEnemy& core(engine::Object& o) { return *o.getComponent<game::LateralEnemy>(); }
    static game::TimedLateralEnemy& timed(engine::Object& o) {
        return *o.getComponent<game::TimedLateralEnemy>();
    }
    static bool animBool(engine::Object& o, const char* name) {
        return o.getComponent<engine::render::Animator>()->boolParameter(name);
    }
    void clear(engine::Object& o) {
        h.world().destroy(o);
        h.frames(1);
        for (const char* kind : {"Bullet_Mini_Boss_1", "BossBullet_1", "BulletEnemy_1", "MuzzleEnemyRed"})
            for (engine::Object* b : live(kind))
                b->setActive(false);
        for (const char* kind : {"Bullet_Mini_Boss_1", "BossBullet_1", "BulletEnemy_1", "MuzzleEnemyRed"})
            newlyOut(kind);
    }

    int made_ = 0;
};

}  // namespace test
