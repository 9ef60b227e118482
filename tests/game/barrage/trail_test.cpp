// The hurting trail: its strip of pairs, their expiry and widths, the casts across it and the contacts it
// hands to what it crosses.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/describe.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "game/Barrage/TrailCollider2D.h"
#include "tests/game/barrage/barrage_fixture.h"

namespace {

using game::TrailCollider2D;

// Remembers the contacts it is told of; may destroy another object when told.
class ContactRecorder : public engine::Component {
public:
    int enters = 0;
    int* entersOutside = nullptr;  // also counted here, readable once the recorder is gone
    engine::Collider* last = nullptr;
    engine::Ref<engine::Object> destroyWhenTold;
    void onTriggerEnter(engine::Collider& other) override {
        ++enters;
        if (entersOutside) ++*entersOutside;
        last = &other;
        if (engine::Object* o = destroyWhenTold.get()) world().destroy(*o);
    }
};

class Trails : public test::BarrageTest {
protected:
    Trails() { engine::registerClass<ContactRecorder>("ContactRecorder"); }

    TrailCollider2D& trail(const std::string& fields, engine::Vec3 at = {}) {
        std::string name = "Trail" + std::to_string(++made_);
        addTemplate(name, R"({"component": "TrailCollider2D", "fields": {)" + fields + "}}");
        return component<TrailCollider2D>(spawn(name, at));
    }
    // A still target on the enemy layer that records what touches it.
    ContactRecorder& target(engine::Vec2 at, float radius = 0.1f) {
        engine::Object& o = h.make("Target" + std::to_string(++made_));
        o.setLayer(engine::Layer::Enemy);
        o.transform().setPosition(engine::Vec3{at, 0});
        o.addComponent<engine::CircleCollider>().radius = radius;
        return o.addComponent<ContactRecorder>();
    }
    // Moves the trail's object by step, then runs a frame.
    void fly(TrailCollider2D& t, engine::Vec2 step, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            t.transform().translate(step);
            h.frames(1);
        }
    }
    static float width(const TrailCollider2D& t, std::size_t pair) {
        return engine::distance(t.left()[pair].Position().xy(), t.right()[pair].Position().xy());
    }

    int made_ = 0;
};

TEST_F(Trails, PairsAreLaidSidewaysAsTheObjectMovesAndExpireAfterTheirLifeTime) {
    TrailCollider2D& t = trail(R"("lifeTime": 1, "widthStart": 1, "widthEnd": 1, "vertexDistanceMin": 0.1)");
    h.frames(1);
    EXPECT_EQ(t.pairCount(), 0u) << "an object that does not move adds no pairs";
    fly(t, {0, 0.5f});
    ASSERT_EQ(t.pairCount(), 1u);
    // Flying up, the strip's sideways direction is up turned a quarter clockwise: left is -x.
    EXPECT_EQ(t.left()[0].Position(), (engine::Vec3{-0.5f, 0.5f, 0}));
    EXPECT_EQ(t.right()[0].Position(), (engine::Vec3{0.5f, 0.5f, 0}));
    fly(t, {0, 0.05f});
    EXPECT_EQ(t.pairCount(), 1u) << "closer than vertexDistanceMin";
    fly(t, {0, 0.2f}, 3);
    EXPECT_EQ(t.pairCount(), 4u);
    EXPECT_FLOAT_EQ(width(t, 3), 1) << "equal widths never narrow";
    h.frames(57);
    EXPECT_EQ(t.pairCount(), 3u) << "the first pair is older than 1 s";
    h.frames(5);
    EXPECT_EQ(t.pairCount(), 0u);
}

TEST_F(Trails, PairsNarrowFromWidthStartToWidthEndOverTheirLife) {
    TrailCollider2D& t = trail(R"("lifeTime": 1, "widthStart": 1, "widthEnd": 0.2)");
    fly(t, {0.2f, 0}, 31);
    ASSERT_EQ(t.pairCount(), 31u);
    // The oldest pair was laid 30 frames ago: half a second of a 1 s narrowing by 0.8.
    EXPECT_NEAR(width(t, 30), 1 - 0.8f * 30 * kDt, 1e-4f);
    EXPECT_NEAR(width(t, 0), 1, 1e-4f);
}

TEST_F(Trails, OnePairCastsNothingTwoPairsCastOnceAndEachMoreOneMore) {
    TrailCollider2D& t = trail(R"("lifeTime": 5)");
    fly(t, {0.5f, 0});
    EXPECT_EQ(t.lastCasts(), 0);
    fly(t, {0.5f, 0});
    EXPECT_EQ(t.lastCasts(), 1);
    fly(t, {0.5f, 0}, 3);
    EXPECT_EQ(t.lastCasts(), 4);
}

TEST_F(Trails, WhatTheStripCrossesIsToldItTouchedTheObjectsFirstCollider) {
    ContactRecorder& crossed = target({0, 0.2f});
    ContactRecorder& aside = target({0, 3});
    ContactRecorder& unmasked = target({0, -0.2f});
    unmasked.object().setLayer(engine::Layer::Default);
    TrailCollider2D& t =
        trail(R"("lifeTime": 5, "widthStart": 1, "widthEnd": 1, "vertexDistanceMin": 0.1)", {-1, 0, 0});
    fly(t, {0.25f, 0}, 8);
    EXPECT_GE(crossed.enters, 1);
    EXPECT_EQ(crossed.last, t.object().getComponent<engine::Collider>());
    EXPECT_EQ(aside.enters, 0);
    EXPECT_EQ(unmasked.enters, 0) << "only the Player and Enemy layers";
    const int told = crossed.enters;
    h.frames(10);
    EXPECT_EQ(crossed.enters, told) << "a strip that does not change is silent";
    fly(t, {0.25f, 0});
    EXPECT_EQ(crossed.enters, told + 1) << "again in every changing frame while it stays across";
}

TEST_F(Trails, ACrossedColliderGoneBeforeItsContactIsSkippedAndLoggedOnce) {
    // Two targets on the one diagonal the strip's first quad casts, from (1, -0.5) to (-0.5, 0.5).
    ContactRecorder& nearer = target({0.55f, -0.2f});
    ContactRecorder& farther = target({-0.05f, 0.2f});
    nearer.destroyWhenTold = &farther.object();
    int fartherEnters = 0;
    farther.entersOutside = &fartherEnters;
    engine::Ref<engine::Object> fartherObject(farther.object());
    TrailCollider2D& t = trail(R"("lifeTime": 5, "widthStart": 1, "widthEnd": 1)", {-1, 0, 0});
    fly(t, {0.5f, 0});
    fly(t, {1.5f, 0});
    ASSERT_EQ(t.lastCasts(), 1);
    EXPECT_EQ(nearer.enters, 1);
    EXPECT_FALSE(fartherObject) << "taken away by the contact before it";
    EXPECT_EQ(fartherEnters, 0);
    fly(t, {0, 1}, 3);
    const std::string line = "TrailCollider2D on \"" + t.object().path() +
                             "\": a collider it crossed is gone before its contact; skipped";
    EXPECT_EQ(h.log().count(line), 1);
}

}  // namespace
