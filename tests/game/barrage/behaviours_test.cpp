// What the behaviour components do to a bullet in flight: swap it, boost it, burn it out, stand it still,
// steer it, stop and restart it, and spin it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "game/Barrage/FlameComponent.h"
#include "game/Barrage/HomingComponent.h"
#include "game/Barrage/IntervalComponent.h"
#include "tests/game/barrage/barrage_fixture.h"

namespace {

using game::BulletComponent;

// Runs bullets that carry one extra component each and checks, at chosen frame counts, how that
// component changes the bullet's flight, life or sprite. A test builds an in-memory template,
// spawns it, usually starts it with Set (speed, acceleration, turning speed, heading), then steps
// frames of 1/60 s. Timed events are checked on both sides of their moment, with a frame or more
// to spare for rounding. Weak references show when an object has really gone, since the plain
// reference must not be used after that.
class Behaviours : public test::BarrageTest {
protected:
    int bulletsOn(engine::Object& o) {
        int n = 0;
        // The cast also counts classes derived from BulletComponent, so a second bullet of another
        // kind on the same object would not slip through.
        for (const auto& c : o.components())
            if (dynamic_cast<BulletComponent*>(c.get())) ++n;
        return n;
    }
};

TEST_F(Behaviours, AnAlteredBulletFliesOnInItsReplacementWithAFreshLifeAndOneBulletOnly) {
    struct Case {
        const char* what;
        bool sourceIsBullet;
        bool replacementIsBullet;
    };
    addBullet("Plain", R"("life": 7, "minLife": 7)");
    addTemplate("Picture", "");
    const Case cases[] = {
        {"into a bullet template", true, true},
        {"into a template without a bullet", true, false},
        {"a plain object into a picture", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string into = c.replacementIsBullet ? "Plain" : "Picture";
        const std::string alteration =
            R"({"component": "AlterationComponent", "fields": {"alterationObject": ")" + into +
            R"(", "alterationTime": 0.5}})";
        const std::string name = std::string("Changing") + (c.sourceIsBullet ? "Bullet" : "Thing") + into;
        if (c.sourceIsBullet)
            addBullet(name, R"("life": 3)", alteration);
        else
            addTemplate(name, alteration);
        engine::Object& o = spawn(name, {0, -2, 0});
        if (c.sourceIsBullet) bullet(o).Set(2, 0, 0, 90);
        engine::Ref<engine::Object> source(o);
        // 29 frames are 0.483 s, just short of the 0.5 s alteration time, and the 2 further frames
        // reach 0.517 s. The pair brackets the swap without depending on how the 30th frame
        // rounds.
        h.frames(29);
        ASSERT_TRUE(source);
        ASSERT_EQ(h.world().find(into), nullptr);
        h.frames(2);
        EXPECT_FALSE(source);
        engine::Object* made = h.world().find(into);
        ASSERT_NE(made, nullptr);
        if (!c.sourceIsBullet) {
            EXPECT_EQ(bulletsOn(*made), 0);
        } else {
            ASSERT_EQ(bulletsOn(*made), 1) << "a bullet never moves or ages twice";
            BulletComponent& b = bullet(*made);
            EXPECT_FLOAT_EQ(b.Angle(), 90);
            EXPECT_FLOAT_EQ(b.speed, 2);
            // The three lives differ on purpose: the source has 3, Plain has 7, and a bullet added
            // to the plain picture gets the default 10. A life carried over from the source would
            // show as about 3.
            EXPECT_NEAR(b.life, c.replacementIsBullet ? 7 : 10, 2 * kDt) << "its own life, not the old one's";
            engine::Vec3 at = made->transform().position();
            h.frames(1);
            EXPECT_NEAR(made->transform().position().x - at.x, -2 * kDt, 1e-5f) << "one move a frame";
        }
        // The two Picture cases follow each other, so a leftover replacement would be found by
        // name before the next swap and fail the null check above.
        h.world().destroy(*made);
        h.frames(1);
    }
}

TEST_F(Behaviours, ABoostGivesANewSpeedOnceAfterItsTime) {
    addBullet("Dart", "",
              R"({"component": "BoostComponent", "fields": {"boostTime": 0.5, "boostSpeed": 6,
                  "boostacceleration": 2}})");
    engine::Object& o = spawn("Dart");
    bullet(o).Set(1, 0, 0, 0);
    h.frames(25);
    EXPECT_FLOAT_EQ(bullet(o).speed, 1);
    // The boost falls due at 0.5 s, between frame 25 (0.417 s) and frame 35 (0.583 s). About 5
    // frames at acceleration 2 then lift the speed from 6 to roughly 6.17, inside the bounds
    // below.
    h.frames(10);
    EXPECT_FLOAT_EQ(bullet(o).acceleration, 2);
    EXPECT_GT(bullet(o).speed, 6);
    EXPECT_LT(bullet(o).speed, 6 + 2 * 10 * kDt);
    // Putting the speed back to 1 and waiting another 0.5 s would expose a timer that starts over:
    // a second boost would raise the speed to 6 again.
    bullet(o).SetSpeed(1, 0);
    h.frames(30);
    EXPECT_FLOAT_EQ(bullet(o).speed, 1) << "only once";
}

TEST_F(Behaviours, AFlameGrowsFadesBrakesClimbsAndGoesAtItsLifeTime) {
    addBullet("Flame", "", R"({"component": "FlameComponent"})");
    engine::Object& o = spawn("Flame");
    bullet(o).Set(2, 0, 0, 180);
    engine::Ref<engine::Object> ref(o);
    auto& sprite = component<engine::render::Sprite>(o);
    h.frames(1);
    // The scale starts at 0.3 and grows by 1.1 over 1.4 s. At 0.7 s that makes 0.3 + 0.55 = 0.85,
    // and at 1.4 s it ends at 1.4.
    EXPECT_NEAR(o.transform().localScale().x, 0.3f + kDt * 1.1f / 1.4f, 1e-5f);
    h.frames(41);  // 0.7 s
    EXPECT_NEAR(o.transform().localScale().x, 0.85f, 1e-4f);
    EXPECT_FLOAT_EQ(o.transform().localScale().y, o.transform().localScale().x);
    EXPECT_EQ(sprite.color.a, 1);
    EXPECT_FLOAT_EQ(bullet(o).acceleration, 0) << "it brakes only once grown";
    EXPECT_EQ(sprite.order, 32000 + 42) << "two up against its bullet's one down, each frame";
    h.frames(54);  // 1.6 s
    // Fading fills the time between full growth at 1.4 s and the end at 1.8 s, so at 1.6 s half of
    // the opacity is left.
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(bullet(o).acceleration, -1);
    EXPECT_NEAR(o.transform().localScale().x, 0.85f + 0.7f * 1.1f / 1.4f, 2e-3f) << "grown, not beyond";
    h.frames(10);  // 1.77 s
    ASSERT_TRUE(ref);
    h.frames(3);
    EXPECT_FALSE(ref) << "gone at 1.8 s";
}

TEST_F(Behaviours, ABoomStandsStillWhileItGrowsAndFades) {
    addBullet("Boom", R"("speed": 4)",
              R"({"component": "BoomComponent", "fields": {"lifeTime": 1, "scaleTime": 0.5}})");
    engine::Object& o = spawn("Boom", {1, 1, 0});
    engine::Ref<engine::Object> ref(o);
    // Forty frames are past the scale time of 0.5 s but short of the 1 s life. At speed 4 even one
    // moving frame would have shifted the object by 0.067, so it must have stood still from the
    // start.
    h.frames(40);
    EXPECT_FALSE(bullet(o).BulletActive());
    EXPECT_EQ(o.transform().position(), (engine::Vec3{1, 1, 0}));
    EXPECT_EQ(bullet(o).life, 10) << "a stopped bullet does not age";
    EXPECT_GT(o.transform().localScale().x, 1);
    h.frames(22);
    EXPECT_FALSE(ref);
}

TEST_F(Behaviours, AHomingBulletTurnsTheShorterWayByAtMostItsLimitUntilItsTimeIsUp) {
    struct Case {
        const char* what;
        float target;  // heading from the bullet to the ship
        float accuracy;
        float lo, hi;  // where the first correction may put the heading
    };
    const Case cases[] = {
        {"170 off: left, by the limit", 170, 0, 10, 10},
        {"190 off: right, by the limit", -170, 0, -10, -10},
        {"within the limit: straight at it", 5, 0, 5, 5},
        {"with an aiming error", 3, 4, 1, 5},
    };
    engine::random().reseed(3);
    addBullet("Seeker", R"("speed": 0, "acceleration": 0, "life": 100, "minLife": 100)",
              R"({"component": "HomingComponent", "fields": {"aimingAngleLimit": 10}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bullet spawns at the origin and has no speed, so a ship 5 units out along the target
        // heading lies at exactly that bearing, and the bearing does not drift while the bullet
        // turns.
        engine::Object& s = ship(engine::Vec3{engine::upFromAngle(c.target) * 5, 0});
        engine::Object& o = spawn("Seeker");
        bullet(o).Set(0, 0, 0, 0);
        h.frames(1);
        EXPECT_GE(bullet(o).Angle(), c.lo - 1e-4f);
        EXPECT_LE(bullet(o).Angle(), c.hi + 1e-4f);
        EXPECT_FLOAT_EQ(o.transform().rotation(), bullet(o).Angle()) << "the sprite points where it flies";
        // Ship and bullet both go before the next case, so the next bullet has a single target to
        // choose.
        h.world().destroy(s);
        h.world().destroy(o);
        h.frames(1);
    }
    {
        SCOPED_TRACE("a slow turn stops at maxHomingTime");
        // Slightly left of straight below, the ship bears about 178.9 degrees, which makes left
        // the shorter way throughout. The 120 degrees turned in 4 s stop well short of it, so it
        // is the time limit that ends the turn.
        ship({-0.1f, -5, 0});
        engine::Object& o = spawn("Seeker");
        component<game::HomingComponent>(o).aimingAngleLimit = 0.5f;
        h.frames(250);
        const float stopped = bullet(o).Angle();
        EXPECT_NEAR(stopped, 0.5f * 240, 1.0f) << "a correction each frame for 4 s";
        h.frames(60);
        EXPECT_EQ(bullet(o).Angle(), stopped);
    }
}

TEST_F(Behaviours, AnIntervalBulletHaltsItsRoundsThenFliesOnForGood) {
    struct Case {
        bool initializeSpeed;
        float speedAfter3s;  // flights of 0.5, 0.5 and 1.5 s at acceleration 1
    };
    // Flights run from 0 to 0.5 s, 0.75 to 1.25 s and 1.5 to 3 s. Kept speed gains from all 2.5 s
    // of flight and reaches 5.5; restored speed gains from the last 1.5 s and reaches 4.5.
    for (const Case& c : {Case{false, 3 + 2.5f}, Case{true, 3 + 1.5f}}) {
        SCOPED_TRACE(c.initializeSpeed ? "speed restored at each switch" : "speed kept");
        const std::string name = c.initializeSpeed ? "Restoring" : "Keeping";
        addBullet(name, R"("life": 100, "minLife": 100)",
                  R"({"component": "IntervalComponent", "fields": {"activeTime": 0.5, "waitTime": 0.25,
                      "waitRound": 2, "initializeSpeed": )" +
                      std::string(c.initializeSpeed ? "true" : "false") + "}}");
        engine::Object& o = spawn(name);
        bullet(o).Set(3, 1, 0, 0);
        auto& interval = component<game::IntervalComponent>(o);
        h.frames(36);  // 0.6 s: halted
        ASSERT_FALSE(bullet(o).BulletActive());
        const engine::Vec3 at = o.transform().position();
        const float life = bullet(o).life;
        // Frame 42 is 0.7 s, still inside the first halt, which lasts from 0.5 to 0.75 s.
        h.frames(6);
        EXPECT_EQ(o.transform().position(), at) << "halted";
        EXPECT_EQ(bullet(o).life, life) << "a halted bullet does not age";
        h.frames(180 - 42);
        EXPECT_EQ(interval.halts(), 2);
        EXPECT_TRUE(bullet(o).BulletActive());
        EXPECT_NEAR(bullet(o).speed, c.speedAfter3s, 4 * kDt);
        h.frames(120);
        EXPECT_EQ(interval.halts(), 2);
        EXPECT_TRUE(bullet(o).BulletActive()) << "after the last halt it flies for good";
        h.world().destroy(o);
        h.frames(1);
    }
}

TEST_F(Behaviours, RollingSpinsTheSprite) {
    addTemplate("Spinner", R"({"component": "Rolling"})");
    engine::Object& o = spawn("Spinner");
    h.frames(30);
    // Half a second gives a full turn, 720 degrees a second. The angle is read as 360, so it adds
    // up without wrapping to 0.
    EXPECT_NEAR(o.transform().rotation(), 360, 1e-2f);
}

}  // namespace
