// The two pools: filling, handing out the lowest free copy or one more, the templates of the selected ship,
// putting a copy back as its template made it, and never handing out what is gone.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/describe.h"
#include "engine/render/sprite.h"
#include "game/core/HitPlayer.h"
#include "game/core/ObjectPool.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Object;
using game::PoolObject;
using game::PoolObjectBulletEnemy;

// A bullet whose flight settings shooters change, as the enemies' bullets do.
class StubBullet : public engine::Component, public game::PoolRestorable {
public:
    // The default of 1 matches neither template's speed (2 and 5), so a restored speed can't be
    // mistaken for a fresh component's.
    float speedBullet = 1;
    bool canVertical = false;
    engine::Vec2 direction;

    // The names given here are the ones the template text uses under "fields", so the two must
    // stay the same.
    static void describe(engine::Describe<StubBullet>& d) {
        d.field("speedBullet", &StubBullet::speedBullet)
            .field("canVertical", &StubBullet::canVertical)
            .field("direction", &StubBullet::direction);
    }
    // The cast is unchecked: original has to be the StubBullet of the template this copy was made
    // from. Every field a user may change needs its line here, or the change would outlive the
    // reuse.
    void restoreFromTemplate(const engine::Component& original) override {
        const auto& t = static_cast<const StubBullet&>(original);
        speedBullet = t.speedBullet;
        canVertical = t.canVertical;
        direction = t.direction;
    }
};

class Pools : public test::GameTest {
protected:
    // Both accessors dereference the instance, so a test has to enter a world or the stub scene
    // first. The stub scene has the enemy pool only, which leaves enemyPool() as the one to use
    // there.
    PoolObject& pool() { return *PoolObject::instance; }
    PoolObjectBulletEnemy& enemyPool() { return *PoolObjectBulletEnemy::instance; }

    // A scene with only an enemy-bullet pool, whose first kind is a stub bullet at template index 1.
    void enterStubPool() {
        // The class is registered first because the templates below name it as a component.
        engine::registerClass<StubBullet>("StubBullet");
        // Builds a template's text around a name and a speed. std::to_string writes 5 as 5.000000,
        // which JSON reads as a number.
        auto stub = [](const char* name, float speed) {
            return std::string(R"({"name": ")") + name + R"(", "scale": 0.5, "components": [
                {"component": "Sprite", "fields": {"sprite": "orb", "color": "#FF0000", "order": 3}},
                {"component": "StubBullet", "fields": {"speedBullet": )" +
                   std::to_string(speed) + R"(,
                 "direction": [0, -1]}}]})";
        };
        h.world().content().addTemplate("StubA", stub("StubA", 2));
        h.world().content().addTemplate("StubB", stub("StubB", 5));
        // iD_1 is an index into prefabBullet, so 1 means StubB and not StubA. Kind 14 gets a count
        // but no index of its own.
        h.world().content().addScene("EnemyPool", R"({"objects": [{"name": "Pool", "components": [
            {"component": "PoolObjectBulletEnemy", "fields": {"prefabBullet": ["StubA", "StubB"],
             "iD_1": 1, "istanceNumberBullet_1": 2, "istanceNumberBullet_14": 3}}]}]})");
        ASSERT_TRUE(h.loadScene("EnemyPool"));
        h.frames(1);
    }
};

TEST_F(Pools, EveryKindIsFilledWithItsCount) {
    enterWorld();
    const PoolObject& p = pool();
    struct Kind {
        int count;
        // This refers to the pool's own list and copies nothing, so it holds only while the pool
        // lives.
        const PoolObject::List& list;
    };
    for (const Kind& k : {Kind{p.istanceNumberBullet, p.istanzePrefabBullet},
                          Kind{p.istanceNumberMuzzle, p.istanzePrefabMuzzle},
                          Kind{p.istanceNumber_Explosion_3, p.istanzePrefab_Explosion_3},
                          Kind{p.istanceNumberPowerUp_Coins, p.istanzePrefabPowerUp_Coins}}) {
        // Without this check an empty list and a count of 0 would agree and pass.
        EXPECT_GT(k.count, 0);
        EXPECT_EQ(static_cast<int>(k.list.size()), k.count);
        for (const auto& o : k.list) {
            // Being switched off is what marks a copy as free, so a freshly filled list must have
            // every copy off.
            EXPECT_FALSE(o->activeSelf());
            EXPECT_EQ(o->parent(), &p.object());
        }
    }
    EXPECT_TRUE(p.istanzePrefabBulSide.empty());  // ship 0 has no sidekicks
    // The kinds nothing asks for are filled all the same.
    EXPECT_EQ(static_cast<int>(enemyPool().istanzePrefabBullet_7.size()), enemyPool().istanceNumberBullet_7);
    EXPECT_EQ(static_cast<int>(enemyPool().istanzePrefabBullet_12.size()),
              enemyPool().istanceNumberBullet_12);
}

TEST_F(Pools, HandsOutTheLowestFreeCopyOrExactlyOneMore) {
    enterWorld();
    PoolObject& p = pool();
    Object& first = p.GetObject_Hit_Enemy();
    EXPECT_EQ(&p.GetObject_Hit_Enemy(), &first);  // not switched on: still free
    EXPECT_EQ(&first, p.istanzePrefabHit_Enemy[0].get());

    for (const auto& o : p.istanzePrefabHit_Enemy)
        o->setActive(true);
    // The number is copied because the next call raises the member itself. With 5 copies all in
    // use, the call makes a sixth, puts it at the end of the list and sets the count to 6.
    int before = p.istanceNumberHit_Enemy;
    Object& extra = p.GetObject_Hit_Enemy();
    EXPECT_EQ(p.istanceNumberHit_Enemy, before + 1);
    ASSERT_EQ(static_cast<int>(p.istanzePrefabHit_Enemy.size()), before + 1);
    EXPECT_EQ(p.istanzePrefabHit_Enemy.back().get(), &extra);
    EXPECT_FALSE(extra.activeSelf());
    EXPECT_EQ(extra.parent(), &p.object());
    EXPECT_EQ(extra.name().str(), "HitEnemy");

    // One given back in the middle is the next one out.
    p.istanzePrefabHit_Enemy[1]->setActive(false);
    // Two copies are free at this point, number 1 and the extra one at the end, which was never
    // switched on. The lower index wins.
    EXPECT_EQ(&p.GetObject_Hit_Enemy(), p.istanzePrefabHit_Enemy[1].get());

    // The enemy pool works the same way.
    Object& bullet = enemyPool().GetObject_Enemy_BulletEnemy_1();
    EXPECT_EQ(&enemyPool().GetObject_Enemy_BulletEnemy_1(), &bullet);
    EXPECT_EQ(bullet.name().str(), "BulletEnemy_1");
}

struct ShipKinds {
    // The value written to selectIndex on the way into the level.
    int ship;
    const char* bullet;
    const char* muzzle;
    const char* sidekick;  // nullptr: the ship has none
};

class ShipTemplates : public test::GameTest, public testing::WithParamInterface<ShipKinds> {};

TEST_P(ShipTemplates, TheSelectedShipChoosesItsBulletsFlashesAndSidekicks) {
    const ShipKinds& c = GetParam();
    // The selection is made inside enterWorld because the pool is already filled when that call
    // returns, and a later change would come after its templates were chosen.
    enterWorld("Level_1", [&c](game::GameManagerGlobal& g) { g.selectIndex = c.ship; });
    PoolObject& p = *PoolObject::instance;
    EXPECT_EQ(p.GetObject_Bullet_Player().name().str(), c.bullet);
    EXPECT_EQ(p.GetObject_Muzzle().name().str(), c.muzzle);
    // Only a ship with sidekicks is asked for their bullet. For the others an empty list is all
    // there is to check.
    if (c.sidekick) {
        EXPECT_EQ(p.GetObject_Bullet_Sidekick().name().str(), c.sidekick);
        EXPECT_EQ(static_cast<int>(p.istanzePrefabBulSide.size()), p.istanceNumberBulSide);
    } else {
        EXPECT_TRUE(p.istanzePrefabBulSide.empty());
    }
}

// The flash doesn't follow the ship's number: ship 2 uses flash 1, ship 5 flash 3 and ship 7 flash
// 2. Rows both with and without sidekicks are needed to reach both branches of the test.
INSTANTIATE_TEST_SUITE_P(Ships, ShipTemplates,
                         testing::Values(ShipKinds{0, "BulletPlayer_0", "MuzzlePlayer_0", nullptr},
                                         ShipKinds{2, "BulletPlayer_2", "MuzzlePlayer_1", nullptr},
                                         ShipKinds{5, "BulletPlayer_5", "MuzzlePlayer_3", "BulletSidekick_5"},
                                         ShipKinds{7, "BulletPlayer_7", "MuzzlePlayer_2",
                                                   "BulletSidekick_7"}));

TEST_F(Pools, ACopyComesBackAsItsTemplateMadeIt) {
    enterWorld();
    Object& hit = pool().GetObject_Hit_Enemy();
    // The expected values are read from the template itself, so the test still holds when the
    // effect's looks are changed.
    const Object& original = *h.world().findTemplate("HitEnemy").get();
    auto* sprite = hit.getComponent<engine::render::Sprite>();
    const auto* made = original.getComponent<engine::render::Sprite>();
    // A user made it big and red and drew it behind everything.
    hit.setActive(true);
    hit.transform().setLocalScale({3, 3, 1});
    sprite->color = {1, 0, 0, 1};
    sprite->sortingLayer = engine::render::SortingLayer::Background;
    sprite->order = 99;
    hit.setActive(false);

    // Nothing is restored by hand here: by the time the pool returns the copy, its scale and
    // sprite must be the template's again.
    ASSERT_EQ(&pool().GetObject_Hit_Enemy(), &hit);
    EXPECT_EQ(hit.transform().localScale(), original.transform().localScale());
    EXPECT_EQ(sprite->color, made->color);
    EXPECT_EQ(sprite->sortingLayer, made->sortingLayer);
    EXPECT_EQ(sprite->order, made->order);
}

TEST_F(Pools, ABulletsOwnSettingsComeBackFromItsTemplate) {
    enterStubPool();
    Object& b = enemyPool().GetObject_Enemy_BulletEnemyArcYellow_1();
    EXPECT_EQ(b.name().str(), "StubB");  // kind 1 names template index 1
    auto* s = b.getComponent<StubBullet>();
    b.setActive(true);
    // Each new value differs from the template's: -8 against 5, true against false, and (1, 0)
    // against (0, -1). A field that isn't restored therefore shows up.
    s->speedBullet = -8;
    s->canVertical = true;
    s->direction = {1, 0};
    b.setActive(false);

    ASSERT_EQ(&enemyPool().GetObject_Enemy_BulletEnemyArcYellow_1(), &b);
    EXPECT_FLOAT_EQ(s->speedBullet, 5);
    EXPECT_FALSE(s->canVertical);
    EXPECT_EQ(s->direction, (engine::Vec2{0, -1}));
    // Kind 14 is filled with its three copies although the scene gives it no template index.
    EXPECT_EQ(static_cast<int>(enemyPool().istanzePrefabBullet_14.size()), 3);
}

TEST_F(Pools, WhatIsGoneIsNeverHandedOut) {
    enterWorld();
    PoolObject& p = pool();
    // A Ref turns false once its object is gone, so it can be tested after the destruction, where
    // a plain reference would dangle.
    engine::Ref<Object> victim = p.istanzePrefab_Explosion_1[0];
    int count = p.istanceNumber_Explosion_1;
    h.world().destroy(*victim);
    // Asked for before the destruction is carried out, and after.
    Object& now = p.GetObject_Explosion_1();
    // The victim still exists here, since destroy is carried out in the next frame, yet the pool
    // must already pass over it.
    EXPECT_NE(&now, victim.get());
    h.frames(1);
    EXPECT_FALSE(victim);
    Object& later = p.GetObject_Explosion_1();
    EXPECT_EQ(&later, &now);
    EXPECT_EQ(p.istanceNumber_Explosion_1, count);
    // The dead entry leaves no hole: slot 0, once the victim's, holds the copy handed out, and the
    // count is what it was at the start.
    EXPECT_EQ(p.istanzePrefab_Explosion_1[0].get(), &now);
}

TEST_F(Pools, RemovingAPooledObjectSwitchesItOff) {
    enterWorld();
    engine::Ref<Object> pooled = pool().GetObject_Hit_Enemy();
    // Both objects come from the same template, so what happens to them can differ only because
    // one belongs to the pool.
    engine::Ref<Object> loose = h.world().instantiate(h.world().findTemplate("HitEnemy"));
    pooled->setActive(true);
    game::removeObject(*pooled);
    game::removeObject(*loose);
    // The loose object's destruction takes effect in this frame. The pooled one has to survive it,
    // switched off.
    h.frames(1);
    ASSERT_TRUE(pooled);
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_FALSE(loose);

    // After a delay: the same, once the delay is over.
    pooled = pool().GetObject_Hit_Enemy();
    pooled->setActive(true);
    loose = h.world().instantiate(h.world().findTemplate("Explosion_1"));
    game::removeObjectAfter(*pooled->getComponent<game::HitPlayer>(), 0.05f);
    game::removeObjectAfter(*loose->components().front(), 0.05f);
    // The delay has to outlast this one frame and be over within the five that follow, so the
    // numbers depend on the length of the harness's frame.
    h.frames(1);
    EXPECT_TRUE(pooled->activeSelf());
    EXPECT_TRUE(loose);
    h.frames(5);
    ASSERT_TRUE(pooled);
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_FALSE(loose);
}

TEST_F(Pools, ASecondPoolGivesWayToTheFirst) {
    enterWorld();
    for (const char* name : {"PoolObject", "PoolObjectBulletEnemy"}) {
        SCOPED_TRACE(name);
        // The second pool is made from the same template and so bears the same name. Its whole
        // object has to go, which leaves the lookups by name below with the first one.
        engine::Ref<Object> second = h.world().instantiate(h.world().findTemplate(name));
        h.frames(1);
        EXPECT_FALSE(second);
    }
    EXPECT_EQ(&pool().object(), h.world().find("PoolObject"));
    EXPECT_EQ(&enemyPool().object(), h.world().find("PoolObjectBulletEnemy"));
}

}  // namespace
