#pragma once
// The enemy stage for the vertical divers, the drifters and the zig-zag evaders: enemies made from small
// templates with three muzzle points pointing down, a glow, a laser, an effect and two guns as children, and
// helpers to hold them in place and to wait for what they do.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "tests/game/enemy_stage_fixture.h"

namespace test {

class VerticalStage : public EnemyStage {
protected:
    // An enemy template named `name` whose component `component` has `fields`; `parts` adds a body, a
    // collider and an animator with the shot bools.
    static std::string enemyJson(const std::string& name, const std::string& component,
                                 const std::string& fields, bool animator = true, bool body = true) {
        std::string parts;
        if (body) parts += R"({"component": "Body", "fields": {"kind": "kinematic"}},)";
        parts += R"({"component": "Circle", "fields": {"radius": 0.3, "trigger": true}},)";
        if (animator)
            parts +=
                R"({"component": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "A"}, {"name": "B"},
                {"name": "C"}], "transitions": [{"from": "Idle", "to": "A", "when": ["Shot"]},
                {"from": "Idle", "to": "B", "when": ["Shot_28"]}, {"from": "Idle", "to": "C", "when": ["canShot"]}]}},)";
        return R"({"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy", "components": [)" + parts +
               R"({"component": ")" + component + R"(", "fields": {)" + fields + R"(}}],
            "children": [{"name": "M0", "position": [-0.3, -0.4, 0], "rotation": 170},
                         {"name": "M1", "position": [0, -0.4, 0], "rotation": 180},
                         {"name": "M2", "position": [0.3, -0.4, 0], "rotation": 190},
                         {"name": "Glow"}, {"name": "Laser"}, {"name": "Effect"},
                         {"name": "GunA"}, {"name": "GunB"}]})";
    }

    engine::Object& enemy(const std::string& component, const std::string& fields, engine::Vec3 at,
                          bool animator = true) {
        std::string name = component + "_" + std::to_string(++made_);
        h.world().content().addTemplate(name, enemyJson(name, component, fields, animator));
        return spawn(name, at);
    }

    template <class C>
    static C& of(engine::Object& o) {
        return *o.getComponent<C>();
    }
    static bool boolOn(engine::Object& o, const char* parameter) {
        return o.getComponent<engine::render::Animator>()->boolParameter(parameter);
    }
    static bool on(engine::Object& o, const char* child) { return o.findChild(child)->activeSelf(); }

    // Frames, each ending with the object put back where it was, until `done` holds; false after `seconds`.
    bool holdUntil(engine::Object& o, const std::function<bool()>& done, double seconds = 30) {
        engine::Vec3 at = o.transform().position();
        for (int f = 0; f < seconds * 60; ++f) {
            if (done()) return true;
            h.frames(1);
            o.transform().setPosition(at);
        }
        return done();
    }

    void shipCollider(bool on) { ship().getComponent<engine::Collider>()->setEnabled(on); }
    static float viewY(float v) { return engine::render::mainView().viewportToWorld({0, v}).y; }
    static float viewX(float u) { return engine::render::mainView().viewportToWorld({u, 0}).x; }
    double now() { return h.time().time(); }

    int made_ = 0;
};

}  // namespace test
