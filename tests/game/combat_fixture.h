#pragma once
// The ship in play in a world scene, with small enemy and hazard objects made on the spot, and the contacts
// and laser frames that hurt them delivered by hand or by a physics step.

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/core/ShipHealth.h"
#include "game/enemies/EnemyController.h"
#include "tests/game/ship_fixture.h"

namespace test {

class CombatTest : public ShipTest {
protected:
    // In Level_1 with ship 0 flown in and its collider on.
    void enterCombat() {
        enterWithShip();
        flyIn();
        manager().ColliderOnPlayer();
        manager().X = false;
    }

    // A template "name": one object with the tag, a trigger circle and the given component entries (a JSON
    // list's inside, may be empty).
    void addTemplate(const std::string& name, const std::string& tag, const std::string& components = "",
                     const std::string& layer = "Enemy") {
        std::string list = R"({"component": "Body", "fields": {"kind": "kinematic"}},
                              {"component": "Circle", "fields": {"radius": 0.3, "trigger": true}})";
        if (!components.empty()) list += "," + components;
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "tag": ")" + tag +
                                                  R"(", "layer": ")" + layer + R"(", "components": [)" +
                                                  list + "]}");
    }
    // An enemy template of this type and life ("fields" adds more EnemyController fields).
    void addEnemy(const std::string& name, const std::string& type, float life,
                  const std::string& tag = "Enemy", const std::string& fields = "") {
        addTemplate(name, tag,
                    R"({"component": "EnemyController", "fields": {"type": ")" + type + R"(", "life": )" +
                        std::to_string(life) + (fields.empty() ? "" : ", " + fields) + "}}");
    }
    engine::Object& spawn(const std::string& name, engine::Vec3 at = {0, 3, 0}) {
        engine::Object* o = h.world().instantiate(h.world().findTemplate(name), at, 0.0f);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Spawned and started.
    game::EnemyController& enemy(const std::string& name, engine::Vec3 at = {0, 3, 0}) {
        engine::Object& o = spawn(name, at);
        h.frames(1);
        return *o.getComponent<game::EnemyController>();
    }
    static engine::Collider& colliderOf(engine::Object& o) { return *o.getComponent<engine::Collider>(); }

    // A bullet of the ship's guns, switched on at the spot, as a volley does.
    engine::Object& playerBullet(engine::Vec3 at = {0, 3, 0}) {
        engine::Object& b = pool().GetObject_Bullet_Player();
        b.setActive(true);
        b.transform().setPosition(at);
        return b;
    }
    engine::Object& enemyBullet(engine::Vec3 at) {
        engine::Object& b = game::PoolObjectBulletEnemy::instance->GetObject_Enemy_BulletEnemy_1();
        b.transform().setPosition(at);
        b.setActive(true);
        return b;
    }

    // One frame of a laser ray hitting this collider at the point.
    static engine::RayHit rayOn(engine::Collider& c, engine::Vec2 point) {
        engine::RayHit hit;
        hit.point = point;
        hit.collider = &c;
        return hit;
    }

    // Frames until at least one more physics step has run.
    void physicsStep() {
        double t = h.time().fixedTime();
        while (h.time().fixedTime() == t)
            h.frames(1);
    }

    float health() { return game::IVA_Player::ivaPlayer->currentHealthPlayer; }
    void setHealth(float v) { game::IVA_Player::ivaPlayer->currentHealthPlayer = v; }
    bool shipShown() { return manager().player->activeSelf(); }
    engine::Collider& shipCollider() { return *manager().player->getComponent<engine::Collider>(); }
    bool shipColliderOn() { return shipCollider().enabled(); }
};

}  // namespace test
