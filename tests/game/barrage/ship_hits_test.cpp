// The ship in a mission takes the barrage's shots and trails as enemy shots, and its guns aim at it.
#include <gtest/gtest.h>

#include "engine/core/handle.h"
#include "game/Barrage/BulletComponent.h"
#include "game/Barrage/TrailCollider2D.h"
#include "game/core/Player_Script.h"
#include "tests/game/combat_fixture.h"

namespace {

class BarrageOnTheShip : public test::CombatTest {
protected:
    void SetUp() override { enterCombat(); }
    engine::Object& shot(const char* name, engine::Vec3 at) {
        engine::Object* o = h.world().instantiate(h.world().findTemplate(name), at, 0.0f);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST_F(BarrageOnTheShip, AShotOnTheShipHurtsItByItsDamage) {
    engine::Object& orb = shot("BarrageOrb", position());
    orb.getComponent<game::BulletComponent>()->SetBulletActive(false);
    const float before = health();
    physicsStep();
    EXPECT_FLOAT_EQ(health(), before - 10);
}

TEST_F(BarrageOnTheShip, ATrailDrawnAcrossTheShipHurtsItAsAShotWould) {
    h.world().content().addTemplate("WideComet",
                                    R"({"name": "WideComet", "tag": "EnemyShot", "layer": "Enemy",
        "components": [
        {"component": "Sprite", "fields": {"sprite": "orb"}},
        {"component": "BulletEnemyHorizontal", "enabled": false, "fields": {"damage": 4}},
        {"component": "TrailCollider2D", "fields": {"lifeTime": 3, "widthStart": 3, "widthEnd": 3}}]})");
    // Across the ship: the comet has no collider of its own switched on, its strip's three units sweep the
    // hull.
    engine::Vec3 at = position() + engine::Vec3{-3, 0, 0};
    engine::Object& comet = shot("WideComet", at);
    const float before = health();
    for (int i = 0; i < 12; ++i) {
        comet.transform().translate({0.5f, 0});
        h.frames(1);
    }
    EXPECT_LT(health(), before);
    EXPECT_EQ(static_cast<int>(before - health()) % 4, 0) << "whole shots of its damage";
}

}  // namespace
