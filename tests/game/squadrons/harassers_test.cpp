// The harassers: the lunge on order and its return, short of both ends; an order without a ship, and one
// that comes during a lunge; the volleys; the lone harasser's aim, its freeze below the line, its retries
// without a ship and a move time of nothing; the follower's hops, its change of target, its pacing without
// one, and the spacing of its shots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/squadrons/Harassers/EnemyAttak.h"
#include "game/squadrons/Harassers/EnemyHarrasChild.h"
#include "game/squadrons/Harassers/HarrasPlayer.h"
#include "tests/game/enemy_stage_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Slack of one frame for the time checks, since the tests see events only between frames.
constexpr float kFrame = 1.0f / 60.0f;

// Puts a harasser with a Muzzle child on the enemy stage, and gives the tests a way to order a
// lunge and to follow it until it is over.
class Harassers : public test::EnemyStage {
protected:
    // Registers a new template for each call, under a name taken from the counter, and spawns it.
    // The muzzle sits 0.3 below the body, which is where the height expected of the bullets comes
    // from.
    engine::Object& make(const std::string& component, const std::string& fields, Vec3 at) {
        std::string name = "H" + std::to_string(++made_);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": ")" + component + R"(", "fields": {)" +
                                                  fields + R"(}}], "children": [{"name": "Muzzle",
            "position": [0, -0.3, 0], "rotation": 180}]})");
        return spawn(name, at);
    }
    // The text in extra is pasted straight after the last field, so it has to begin with a comma.
    engine::Object& attak(Vec3 at = {2, 2, 0}, const std::string& extra = "") {
        return make("EnemyAttak", R"("pointSpawn": {"object": "Muzzle"}, "numberBullet": 3)" + extra, at);
    }
    // This only sets the flag. The harasser acts on it and clears it in the next frame, so the
    // caller has to run one before looking at the ends.
    game::EnemyAttak& order(engine::Object& o) {
        auto* a = o.getComponent<game::EnemyAttak>();
        a->timerEnd = true;
        return *a;
    }
    // Frames until the position has stood still for a tenth of a second; the positions on the way.
    std::vector<Vec3> untilStill(engine::Object& o, int most = 240) {
        // The start position goes in first, so that the comparison with the entry before the last
        // has two entries from the first frame on.
        std::vector<Vec3> path{o.transform().position()};
        // Six equal frames are 0.1 s, longer than the 0.05 s pause between lunge and return, so
        // the pause does not end the wait.
        int still = 0;
        for (int f = 0; f < most && still < 6; ++f) {
            h.frames(1);
            path.push_back(o.transform().position());
            still = path.back() == path[path.size() - 2] ? still + 1 : 0;
        }
        return path;
    }
    int made_ = 0;
};

TEST_F(Harassers, AnOrderedLungeEndsShortOfTheShipAndTheReturnShortOfItsStart) {
    // The length of the lunge varies between 0.4 and 0.9 s, so a few seeds are tried.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        engine::random().reseed(seed);
        engine::Object& o = attak();
        h.frames(1);
        game::EnemyAttak& a = order(o);
        h.frames(1);
        EXPECT_FALSE(a.timerEnd) << "obeyed in the next frame";
        EXPECT_EQ(a.initialPosition, (Vec3{2, 2, 0}));
        EXPECT_EQ(a.endPosition, ship().transform().position());
        std::vector<Vec3> path = untilStill(o);
        // The lunge, the 0.05 s pause (a few frames standing), the 1 s return.
        std::size_t pause = 1;
        // Stops at the first position equal to the one before it, which is where the pause begins.
        while (pause < path.size() && path[pause] != path[pause - 1])
            ++pause;
        // pause − 1 is the number of frames that moved: 30 of them make a lunge of 0.5 s.
        float lunge = static_cast<float>(pause - 1) * kFrame;
        EXPECT_GE(lunge, 0.4f - kFrame) << seed;
        EXPECT_LE(lunge, 0.9f + kFrame) << seed;
        float toShip = (path[pause] - a.endPosition).length();
        // How far one frame of the lunge goes. From (2, 2) to a ship at (0, −2) is about 4.47, so
        // in a lunge of 0.5 s a step is about 0.15. The harasser may stop up to that far from the
        // ship, with 5 % for rounding.
        float step = (a.endPosition - a.initialPosition).length() * kFrame / lunge;
        EXPECT_GT(toShip, 0) << "never snapped onto the ship";
        EXPECT_LE(toShip, step * 1.05f);
        float toStart = (path.back() - a.initialPosition).length();
        EXPECT_GT(toStart, 0) << "never snapped back";
        // The return lasts 1 s, so one frame of it is a sixtieth of the way back.
        EXPECT_LE(toStart, (path[pause] - a.initialPosition).length() * kFrame * 1.05f);
        h.world().destroy(o);
        h.frames(1);
    }
}

TEST_F(Harassers, AnOrderWithoutAShipIsDropped) {
    engine::Object& o = attak();
    h.frames(1);
    engine::Object& s = ship();
    s.setActive(false);  // not found by its tag
    game::EnemyAttak& a = order(o);
    h.frames(1);
    // The flag is cleared although no lunge follows, so nothing is left to obey when the ship
    // comes back.
    EXPECT_FALSE(a.timerEnd);
    s.setActive(true);
    h.seconds(2);
    EXPECT_EQ(o.transform().position(), (Vec3{2, 2, 0})) << "the order is not kept for later";
}

TEST_F(Harassers, AnOrderDuringALungeMovesBothEndsAndTheHarasserSettlesWhereItFoundIt) {
    engine::Object& o = attak();
    h.frames(1);
    game::EnemyAttak& a = order(o);
    // Twelve frames are 0.2 s, half of the shortest lunge, so the harasser is still on its way
    // out.
    h.frames(12);
    Vec3 there = o.transform().position();
    ASSERT_GT((there - Vec3{2, 2, 0}).length(), 0.3f);
    // The ship moves so that the end of the second order can be told from that of the first.
    ship().transform().setPosition(Vec3{-2, -1, 0});
    order(o);
    h.frames(1);
    EXPECT_EQ(a.initialPosition, there);
    EXPECT_EQ(a.endPosition, (Vec3{-2, -1, 0}));
    // Enough for the longest course: 0.9 s out, 0.05 s standing and 1 s back.
    h.seconds(3);
    // Both returns went to the later start, never to the formation slot.
    EXPECT_LT((o.transform().position() - there).length(), 0.1f);
}

TEST_F(Harassers, EnemyAttakFiresVolleysOfItsNumberFromItsMuzzleNeverInItsFirstTwoSeconds) {
    engine::Object& o = attak({1, 3, 0});
    newlyOut("BulletEnemyCircleBiColor_Red");
    double t0 = h.time().time();
    std::vector<std::pair<double, std::size_t>> volleys;
    while (h.time().time() - t0 < 120) {
        h.frames(1);
        auto fresh = newlyOut("BulletEnemyCircleBiColor_Red");
        if (fresh.empty()) continue;
        volleys.emplace_back(h.time().time() - t0, fresh.size());
        // From a body at y 3 the muzzle lies at 2.7; the 0.2 allows for a bullet that has already
        // moved a little.
        for (engine::Object* b : fresh)
            EXPECT_NEAR(b->transform().position().y, 2.7f, 0.2f) << "at the muzzle";
    }
    ASSERT_GE(volleys.size(), 3u);
    EXPECT_GE(volleys.front().first, 2);
    for (auto& [t, n] : volleys)
        EXPECT_EQ(n, 3u) << "at " << t;
    for (std::size_t i = 1; i < volleys.size(); ++i)
        EXPECT_GE(volleys[i].first - volleys[i - 1].first, 2 - kFrame);
    (void)o;
}

class LoneHarasser : public Harassers {
protected:
    // Equal ends in moveTimeValue fix the drawn time, so a glide takes 0.5 s unless a test passes
    // another range.
    engine::Object& lone(const std::string& moveTime = "[0.5, 0.5]") {
        return make("HarrasPlayer", R"("spawnPoint": {"object": "Muzzle"}, "moveTimeValue": )" + moveTime,
                    {2, 2, 0});
    }
};

TEST_F(LoneHarasser, GlidesToAPointNearTheShipAndBackAgainAndAgain) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::random().reseed(seed);
        engine::Object& o = lone();
        auto* hp = o.getComponent<game::HarrasPlayer>();
        // These are read straight after the spawn, before the test runs a frame, so they must be
        // in place by then.
        EXPECT_FLOAT_EQ(hp->maxDistance, 0.5f);
        EXPECT_FLOAT_EQ(hp->moveTime, 0.5f);
        EXPECT_GE(hp->waitTime, 1.4f);
        EXPECT_LE(hp->waitTime, 2.4f);
        // Its first pass finds no ship yet (the frame's lookup comes later): it tries again 2 to 4 s on.
        h.frames(1);
        int still = 0;
        // The wait is counted in frames: 2 to 4 s are 120 to 240, with two frames allowed below
        // and one above. The limit of 5 s only stops the loop if the harasser does not start.
        while (o.transform().position() == Vec3{2, 2, 0} && still < 5 * 60) {
            h.frames(1);
            ++still;
        }
        EXPECT_GE(still, 2 * 60 - 2);
        EXPECT_LE(still, 4 * 60 + 1);
        std::vector<Vec3> out = untilStill(o);
        // The far end of the glide, within a frame's step of the aim point: 0.1 to 0.3 up and right of the
        // ship, scattered by up to 0.5.
        Vec3 farthest = out[0];
        // The path holds the way out and the way back, so the turning point is taken as the
        // position farthest from the start.
        for (const Vec3& p : out)
            if ((p - Vec3{2, 2, 0}).length() > (farthest - Vec3{2, 2, 0}).length()) farthest = p;
        Vec2 off = farthest.xy() - ship().transform().position().xy();
        EXPECT_GT(off.length(), 0);
        // The limits come to −0.6 and 1.0 on both axes. The last 0.2 is for the final step not
        // taken: about 5 units in 30 frames is 0.17 a frame.
        EXPECT_GT(off.x, 0.1f - 0.5f - 0.2f);
        EXPECT_LT(off.x, 0.3f + 0.5f + 0.2f);
        EXPECT_GT(off.y, 0.1f - 0.5f - 0.2f);
        EXPECT_LT(off.y, 0.3f + 0.5f + 0.2f);
        EXPECT_LT((out.back() - Vec3{2, 2, 0}).length(), 0.2f) << "back near its start";
        EXPECT_NE(out.back(), (Vec3{2, 2, 0}));
        h.world().destroy(o);
        h.frames(1);
    }
}

TEST_F(LoneHarasser, FindingTheShipBelowTheLineItStaysPutForGoodAndStillFires) {
    ship().transform().setPosition(Vec3{0, -4.2f, 0});  // the line is a unit above the bottom, at −4
    engine::Object& o = lone();
    h.seconds(5);  // past its retry: it has seen the ship low
    // The ship is back above the line, so a harasser that looked again would now move.
    ship().transform().setPosition(Vec3{0, -1, 0});
    newlyOut("BulletEnemyCircleBiColor_Red");
    int shots = 0;
    for (int f = 0; f < 40 * 60; ++f) {
        h.frames(1);
        shots += static_cast<int>(newlyOut("BulletEnemyCircleBiColor_Red").size());
    }
    EXPECT_EQ(o.transform().position(), (Vec3{2, 2, 0}));
    EXPECT_GT(shots, 0);
}

TEST_F(LoneHarasser, AMoveTimeOfNothingStandsAFrameAtEachEndWithTheWarning) {
    for (const char* range : {"[0, 0]", "[-1, -1]"}) {
        engine::Object& o = lone(range);
        h.log().clear();
        std::vector<Vec3> path;
        // Eight seconds go past the first retry, which can take 4 s, so the glide without a length
        // is really reached.
        for (int f = 0; f < 8 * 60; ++f) {
            h.frames(1);
            path.push_back(o.transform().position());
        }
        // Dividing by a move time of 0 could give positions that are not finite, and they would
        // show up here.
        for (const Vec3& p : path)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << range;
        // With no time to glide it never leaves its start point.
        EXPECT_EQ(path.back(), (Vec3{2, 2, 0})) << range;
        EXPECT_GE(h.log().count("Warning, Warning, current move time is set to 0 or less!"), 2) << range;
        // As many warnings as lines means that nothing but warnings was logged.
        EXPECT_EQ(h.log().countAtLevel(engine::log::Level::Warning), h.log().lines().size()) << range;
        h.world().destroy(o);
        h.frames(1);
    }
}

class Follower : public Harassers {
protected:
    engine::Object& follower(const std::string& targetTag, float rate = 0.5f) {
        h.world().content().addTemplate("ChildShot", R"({"name": "ChildShot", "rotation": 180})");
        return make("EnemyHarrasChild",
                    R"("bulletPrefChild": "ChildShot", "spawnPointChild": {"object": "Muzzle"},
            "rateBulletsChild": )" +
                        std::to_string(rate) + R"(, "targetChoise": ")" + targetTag + "\"",
                    {1, 1, 0});
    }
};

TEST_F(Follower, HopsAroundItsTargetThenAroundTheShipOnceTheTargetIsGone) {
    engine::Object& o = follower("Following_Target");
    auto* f = o.getComponent<game::EnemyHarrasChild>();
    ASSERT_EQ(f->target.get(), anchor());
    // The reach goes with the target: 1.2 to 1.6 around the tagged one, 1.6 to 2.4 around the
    // ship.
    EXPECT_GE(f->maxDistance, 1.2f);
    EXPECT_LE(f->maxDistance, 1.6f);
    // Each hop's end is within its reach of the anchor at (0, 3).
    float farthest = 0;
    for (int i = 0; i < 10 * 60; ++i) {
        h.frames(1);
        // The first 2.5 s are left out. The follower starts at (1, 1), about 2.24 from the anchor,
        // which is beyond its longest reach of 1.6.
        if (i > 150)
            farthest = std::max(farthest, engine::distance(o.transform().position().xy(), Vec2{0, 3}));
    }
    EXPECT_LE(farthest, f->maxDistance + 1e-3f);
    h.world().destroy(*anchor());
    h.frames(2);
    EXPECT_EQ(f->target.get(), &ship());
    EXPECT_GE(f->maxDistance, 1.6f);
    EXPECT_LE(f->maxDistance, 2.4f);
    // Time to come over from the old target before the distance to the ship is measured.
    h.seconds(5);
    farthest = 0;
    for (int i = 0; i < 10 * 60; ++i) {
        h.frames(1);
        farthest = std::max(farthest, engine::distance(o.transform().position().xy(), Vec2{0, -2}));
    }
    EXPECT_LE(farthest, f->maxDistance + 1e-3f);
}

TEST_F(Follower, WithNeitherTargetNorShipItWaitsAFrameBetweenLooksAndHopsOnceTheShipIsBack) {
    engine::Object& s = ship();
    s.setActive(false);
    engine::Object& o = follower("NoSuchTag");
    // The tag finds nothing, and with the ship switched off there is nothing to fall back on.
    EXPECT_FALSE(o.getComponent<game::EnemyHarrasChild>()->target);
    h.seconds(2);  // would never finish a frame if the move routine relaunched itself within it
    EXPECT_EQ(o.transform().position(), (Vec3{1, 1, 0}));
    s.setActive(true);
    h.seconds(3);
    EXPECT_NE(o.transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(Follower, ShotsAreAtLeastTwoAndAHalfSecondsAndTheRatePlusOneApart) {
    // Each rate tests one of the two limits: 0.5 + 1 is below 2.5, so the fixed minimum decides,
    // while 3 + 1 is above it.
    for (float rate : {0.5f, 3.0f}) {
        engine::Object& o = follower("Following_Target", rate);
        std::vector<double> shots;
        for (int i = 0; i < 30 * 60; ++i) {
            h.frames(1);
            for (engine::Object* b : newlyOut("ChildShot")) {
                shots.push_back(h.time().time());
                EXPECT_EQ(b->transform().rotation(), 180) << "turned as its template";
            }
        }
        ASSERT_GE(shots.size(), 3u);
        for (std::size_t i = 1; i < shots.size(); ++i) {
            EXPECT_GE(shots[i] - shots[i - 1], 2.5 - kFrame) << rate;
            EXPECT_GT(shots[i] - shots[i - 1], rate + 1) << rate;
        }
        h.world().destroy(o);
        // The shots of one rate are cleared away, and newlyOut is asked once more after the frame,
        // so the next rate starts from an empty record.
        for (engine::Object* b : live("ChildShot"))
            h.world().destroy(*b);
        h.frames(1);
        newlyOut("ChildShot");
    }
}

}  // namespace
