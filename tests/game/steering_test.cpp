// Steering: seek and flee with arrival and prediction, wander, the three path followers, the two rotators,
// and the path-wave follower with its wave record.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/enemies/AI/EnemyPaths.h"
#include "game/enemies/AI/EnemySnakePathFollowing.h"
#include "game/enemies/AI/FixerRotation.h"
#include "game/enemies/AI/PathFollowing.h"
#include "game/enemies/AI/PathFollowing2.h"
#include "game/enemies/AI/RandomRotation.h"
#include "game/enemies/AI/Seek.h"
#include "game/enemies/AI/Wander.h"
#include "game/mission/WaveConfiguration.h"
#include "game/register.h"
#include "tests/support/harness.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A bare world with the default camera view (size 5, centred on the origin) and a stand-in ship.
class Steering : public ::testing::Test {
protected:
    // The classes must be registered before a template names one of their components. The fixed
    // seed makes the tests with random draws repeat exactly.
    Steering() {
        h.installEngine();
        game::registerClasses();
        engine::random().reseed(3);
    }

    // A mover: a kinematic body, a trigger circle and the given component entry.
    engine::Object& mover(const std::string& component, Vec3 at = {}, const std::string& children = "") {
        // The number keeps template names apart within a test. A test's first mover is therefore
        // "Mover0", the name some tests look up after the object may be gone.
        std::string name = "Mover" + std::to_string(n_++);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": "Circle", "fields": {"radius": 0.2, "trigger": true}}, )" +
                                                  component + R"(], "children": [)" + children + "]}");
        engine::Object* o = h.world().instantiate(h.world().findTemplate(name), at, 0.0f);
        // A refused template gives no object; the last log line then tells why.
        EXPECT_NE(o, nullptr) << h.log().lines().back().text;
        return *o;
    }
    // Name, tag and a moving body are all it has. The velocity matters to the predicting Seek
    // case, which aims ahead along the ship's flight.
    engine::Object& ship(Vec3 at, Vec2 velocity = {}) {
        engine::Object& s = h.make("Player");
        s.setTag(engine::Name("Player"));
        s.addComponent<engine::Body>().kind = engine::BodyKind::Kinematic;
        s.getComponent<engine::Body>()->velocity = velocity;
        s.transform().setPosition(at);
        return s;
    }
    static Vec2 velocity(engine::Object& o) { return o.getComponent<engine::Body>()->velocity; }
    static Vec2 at(engine::Object& o) { return o.transform().position().xy(); }

    test::Harness h;
    int n_ = 0;
};

TEST_F(Steering, SeekKeepsItsSpeedFleesStraightAwayAndCrawlsInsideItsArrivalRadius) {
    // Each case differs in its Seek fields and in where the ship is; the mover itself stays at the
    // origin.
    struct Case {
        const char* what;
        const char* fields;
        Vec3 shipAt;
        Vec2 shipVelocity;
        float expectSpeed;
        Vec2 expectHeading;
    };
    // A small seek strength turns the heading slowly and then holds it within a degree.
    const Case cases[] = {
        {"chasing", R"("speed": 3)", {0, 6, 0}, {}, 3, {0, 1}},
        {"fleeing, arrival ignored",
         R"("speed": 3, "isFlee": true, "arrivalRadius": 5)",
         {0, -1, 0},
         {},
         3,
         {0, 1}},
        {"inside arrival 2 at distance 1", R"("speed": 3, "arrivalRadius": 2)", {0, 1, 0}, {}, 0.5f, {0, 1}},
        {"the same at another speed", R"("speed": 9, "arrivalRadius": 2)", {0, 1, 0}, {}, 0.5f, {0, 1}},
        // At distance 4 inside radius 8 the aim is 4 × 4 / 8 = 2 along the ship's flight.
        {"predicting",
         R"("speed": 3, "isPredictive": true, "predictionRadius": 8, "predictionStrength": 4)",
         {4, 0, 0},
         {0, 5},
         3,
         Vec2{4, 2}.normalized()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& s = ship(c.shipAt, c.shipVelocity);
        engine::Object& m = mover(std::string(R"({"component": "Seek", "fields": {"seekStrength": 0.05, )") +
                                  c.fields + "}}");
        // Both held in place, so the distance stays what the case says while the heading settles.
        for (int i = 0; i < 300; ++i) {
            m.transform().setPosition(Vec3{});
            s.transform().setPosition(c.shipAt);
            h.frames(1);
        }
        Vec2 v = velocity(m);
        // Inside the arrival radius the speed is 0.5, matching distance 1 over radius 2, and it is
        // the same for speeds 3 and 9. The fleeing case is also within its radius but must keep
        // its full 3.
        EXPECT_NEAR(v.length(), c.expectSpeed, 0.01f) << "a step's drift inside the radius";
        // For the predicting case the aim (4, 2) normalizes to about (0.894, 0.447). 0.03 allows
        // an error of a little under two degrees.
        EXPECT_NEAR(v.normalized().x, c.expectHeading.x, 0.03f);
        EXPECT_NEAR(v.normalized().y, c.expectHeading.y, 0.03f);
        // Both go, so that the next case's mover finds only its own ship.
        h.world().destroy(s);
        h.world().destroy(m);
        h.frames(1);
    }
}

TEST_F(Steering, SeekWithoutAShipLeavesItsVelocityAlone) {
    engine::Object& m = mover(R"({"component": "Seek", "fields": {"speed": 2}})");
    h.log().clear();
    h.frames(10);
    EXPECT_EQ(velocity(m), (Vec2{2, 0})) << "its start velocity, untouched";
    // Told once over ten frames, not once a frame.
    EXPECT_EQ(h.log().count(m.path() + ": no ship to chase"), 1);
}

TEST_F(Steering, WanderKeepsItsSpeedTurnsALittleAFrameAndBouncesBack) {
    engine::Object& m = mover(
        R"({"component": "Wander", "fields": {"speed": 2, "wanderStrength": 0.5, "wanderAngleDisplacement": 0.2}})");
    auto& w = *m.getComponent<game::Wander>();
    // The first frame lets it start, so the loop compares headings of a mover already under way.
    h.frames(1);
    for (int i = 0; i < 30; ++i) {
        float heading = w.heading();
        h.frames(1);
        EXPECT_NEAR(velocity(m).length(), 2, 1e-3f);
        // The limit is the wanderAngleDisplacement of 0.2, in radians, and it holds for each
        // frame, not for each second.
        EXPECT_LE(std::abs(w.heading() - heading), 0.2f + 1e-5f);
    }
    Vec2 v = velocity(m);
    float heading = w.heading();
    // The handler is called directly, with the mover's own collider standing in for what it hits,
    // so no real contact has to be arranged.
    w.onCollisionEnter(*m.getComponent<engine::Collider>());
    EXPECT_EQ(velocity(m), -v);
    // The heading must turn half round along with the velocity, or the next frame's steering would
    // undo the bounce.
    EXPECT_NEAR(w.heading(), heading + engine::kPi, 1e-5f);
}

TEST_F(Steering, PathFollowingVisitsItsPointsOnceAndStopsAtRest) {
    engine::Object& m = mover(
        R"({"component": "PathFollowing", "fields": {"pointsPath": [[0, 1], [1, 1], [1, 0]], "speed": 240,
            "pointsPathRange": 0.1, "seekStrength": 30}})");
    auto& p = *m.getComponent<game::PathFollowing>();
    h.frames(1);
    // A speed of 240 at 60 frames a second gives 240 / 60 = 4 units a second, so the field's value
    // is far larger than the real speed.
    EXPECT_NEAR(velocity(m).length(), 240 / 60.0f, 1e-3f) << "the frame time scales the velocity";
    std::vector<int> order{0};
    for (int i = 0; i < 600 && p.following(); ++i) {
        h.frames(1);
        // An index is noted only when it changes. The second condition leaves out whatever index
        // remains after the last point, when following has stopped.
        if (p.pointIndex() != order.back() && p.following()) order.push_back(p.pointIndex());
    }
    EXPECT_FALSE(p.following());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(velocity(m), Vec2{});
    // At 4 units a second a frame covers about 0.07, so it stops within the 0.1 range or just
    // inside this limit.
    EXPECT_LT(engine::distance(at(m), {1, 0}), 0.2f);
}

TEST_F(Steering, PathFollowing2StepsFromViewportPointAndSettlesOnTheFourth) {
    engine::Object& m = mover(
        R"({"component": "PathFollowing2", "fields": {"speed": 3, "pointsPathRange": 0.2, "seekStrength": 1.5,
            "modPointX": 0.85, "modPointY": 0.3}})",
        {-1.6875f, -2, 0});
    auto& p = *m.getComponent<game::PathFollowing2>();
    // The static pointer is set as soon as the object is made, before any frame has run.
    EXPECT_EQ(game::PathFollowing2::singletonPath.get(), &p);
    h.frames(1);
    Vec2 start = engine::render::mainView(h.world()).viewportToWorld({0.2f, 0.6f});
    EXPECT_EQ(p.point, start);
    // The first frame only works out the starting point; the flight begins when IsPath is set.
    p.IsPath = true;
    for (int i = 0; i < 1200 && p.IsPath; ++i)
        h.frames(1);
    ASSERT_FALSE(p.IsPath);
    for (int k = 0; k < 4; ++k) {
        // Each point is the one before shifted by (modPointX, modPointY), so the fourth lies 3 ×
        // 0.85 = 2.55 right of the first and 3 × 0.3 = 0.9 above it.
        EXPECT_NEAR(p.visited()[k].x, start.x + 0.85f * k, 1e-4f);
        EXPECT_NEAR(p.visited()[k].y, start.y + 0.3f * k, 1e-4f);
    }
    // The tolerance is far below the arrival range of 0.2, so being near is not enough: the mover
    // has to be put on the point.
    EXPECT_NEAR(at(m).x, start.x + 3 * 0.85f, 1e-4f) << "exactly on the fourth point";
    EXPECT_NEAR(at(m).y, start.y + 3 * 0.3f, 1e-4f);
    EXPECT_EQ(velocity(m), Vec2{});
    EXPECT_NEAR(p.point.x, start.x + 4 * 0.85f, 1e-4f) << "a restart goes on from the next shifted point";
}

TEST_F(Steering, TheSnakeFollowerNeverStopsAndTurnsTowardItsPoint) {
    engine::Object& m = mover(
        R"({"component": "EnemySnakePathFollowing", "fields": {"pathPoints": [[2, 0], [-2, 0], [0, 2]],
            "speed": 4, "pointsPathRange": 0.4, "seekStrength": 2, "speedRotation": 200}})");
    auto& f = *m.getComponent<game::EnemySnakePathFollowing>();
    h.frames(1);
    EXPECT_EQ(game::EnemySnakePathFollowing::instance.get(), &f);
    std::set<int> seen;
    // 15 s at 4 units a second is a flight of 60 units, many times the distance between the
    // points, which gives the random choice time to pick each of them.
    for (int i = 0; i < 900; ++i) {
        h.frames(1);
        seen.insert(f.pointIndex());
    }
    EXPECT_TRUE(f.IsPath);
    EXPECT_EQ(seen.size(), 3u) << "random points, all of them in time";
    EXPECT_NEAR(velocity(m).length(), 4, 1e-3f);
}

TEST_F(Steering, FixerRotationTurnsTheChildTowardTheFlightAndHoldsAtRest) {
    engine::Object& m = mover(R"({"component": "FixerRotation", "fields": {"container": {"object": "Hull"},
        "rotationSpeed": 6}})",
                              {}, R"({"name": "Hull"})");
    engine::Object& hull = *m.findChild("Hull");
    h.frames(1);
    // Flight along +y is a heading of 90 degrees, while the child starts at 0. Two seconds are
    // given for the turn.
    m.getComponent<engine::Body>()->velocity = {0, 2};
    h.frames(120);
    EXPECT_NEAR(hull.transform().rotation(), 90, 0.5f);
    // A zero velocity has no direction, and taking its angle as 0 would swing the child back to
    // +x.
    m.getComponent<engine::Body>()->velocity = {};
    h.frames(30);
    EXPECT_NEAR(hull.transform().rotation(), 90, 0.5f) << "at rest it keeps its heading";
}

TEST_F(Steering, RandomRotationSpinsAtOneRateWithinItsLimit) {
    for (int i = 0; i < 5; ++i) {
        // The target "." is the mover itself. Five of them are made because each draws its own
        // rate.
        engine::Object& m = mover(R"({"component": "RandomRotation", "fields": {"target": {"object": "."},
            "speedRotMax": 120}})");
        h.frames(1);
        auto& r = *m.getComponent<game::RandomRotation>();
        EXPECT_LE(std::abs(r.rate()), 120);
        float before = m.transform().rotation();
        h.frames(60);
        // 60 frames are one second, so the angle turned equals the rate in degrees a second. At
        // 120 at most, the rotation stays short of a half turn and the plain difference holds.
        EXPECT_NEAR(m.transform().rotation() - before, r.rate(), 1e-2f);
    }
}

// Adds paths and wave records to the bare world. A test gets a record through wave() and hands it
// to a mover through flyer().
class PathWaves : public Steering {
protected:
    void SetUp() override {
        // The parent stands at x 1, so its children lie at (1, 2), (3, 2) and (3, -2) in the
        // world. The grandchild is there to show that only direct children count.
        h.world().content().addTemplate("Path", R"({"name": "Path", "position": [1, 0, 0], "children": [
            {"name": "A", "position": [0, 2, 0], "children": [{"name": "NotAWaypoint", "position": [5, 5, 0]}]},
            {"name": "B", "position": [2, 2, 0]}, {"name": "C", "position": [2, -2, 0]}]})");
        // Serves both as a path with one waypoint and as the enemy listed in the "wave" record.
        h.world().content().addTemplate(
            "Dot", R"({"name": "Dot", "children": [{"name": "Only", "position": [0, 1, 0]}]})");
        h.world().content().addRecord("wave", R"({"path": "Path", "speedMove": 6, "enemy": ["Dot"]})");
        h.world().content().addRecord("dot", R"({"path": "Dot", "speedMove": 6})");
        // Speed 0 keeps a flyer where its start put it, so that the place can be read.
        h.world().content().addRecord("still", R"({"path": "Dot", "speedMove": 0})");
    }
    // Gets the record the way the game does, through a component field that names it. If the
    // record is refused, the holder template does not load either and the result is an empty
    // reference.
    engine::RecordRef<game::WaveConfiguration> wave(const std::string& name) {
        h.world().content().addTemplate("Holder_" + name, R"({"name": "H", "components": [
            {"component": "EnemyPaths", "fields": {"waveConfiguration": ")" +
                                                              name + R"("}}]})");
        auto t = h.world().findTemplate("Holder_" + name);
        return t ? t->getComponent<game::EnemyPaths>()->wave() : engine::RecordRef<game::WaveConfiguration>{};
    }
    game::EnemyPaths& flyer(const engine::RecordRef<game::WaveConfiguration>& w,
                            const std::string& fields = "") {
        // (9, 9) is far from the paths used here, so being placed on a waypoint shows clearly.
        engine::Object& m =
            mover(std::string(R"({"component": "EnemyPaths", "fields": {)") + fields + "}}", {9, 9, 0});
        auto& p = *m.getComponent<game::EnemyPaths>();
        // The wave is set before the flyer's first frame, which is when it takes its starting
        // place.
        p.WaveConfigSet(w);
        return p;
    }
};

TEST_F(PathWaves, TheWaveGivesItsPathsChildrenInOrderAndItsDefaults) {
    auto w = wave("wave");
    ASSERT_TRUE(w);
    std::vector<Vec2> points;
    for (const engine::Transform* t : w->GetWaypoints())
        points.push_back(t->position().xy());
    EXPECT_EQ(points, (std::vector<Vec2>{{1, 2}, {3, 2}, {3, -2}}))
        << "children only, where the path puts them";
    EXPECT_FLOAT_EQ(w->GetSpeedMove(), 6);
    // This value and the two like it, 5 and 0.3, are not written in the record, so they pin the
    // defaults.
    EXPECT_FLOAT_EQ(w->GetTimeSpawn(), 0.5f);
    EXPECT_EQ(w->GetNumberEnemy(), 5);
    EXPECT_FLOAT_EQ(w->spawnRandom, 0.3f);
    EXPECT_EQ(w->GetEnemy().size(), 1u);
    EXPECT_TRUE(wave("waves/Wave_Lab_S")) << "the shipped wave loads";

    h.world().content().addTemplate("Empty", R"({"name": "Empty"})");
    h.world().content().addRecord("bare", R"({"path": "Empty"})");
    h.log().clear();
    // A path without children must be refused on loading, before a flyer could ask for its first
    // waypoint.
    EXPECT_FALSE(wave("bare"));
    EXPECT_NE(h.log().lines().back().text.find(R"(field "path": "Empty" has no waypoints)"),
              std::string::npos)
        << h.log().lines().back().text;
}

TEST_F(PathWaves, ASingleWaypointIsReachedInTheFirstFrameAndTheEnemyGoesInTheNext) {
    game::EnemyPaths& p = flyer(wave("dot"), R"("isNotBoss": true)");
    engine::Object& o = p.object();
    h.frames(1);
    EXPECT_EQ(at(o), (Vec2{0, 1})) << "placed on it";
    // The index is now one past the single waypoint, which marks the path as done; the object
    // itself is still there until the next frame.
    EXPECT_EQ(p.waypoint(), 1);
    EXPECT_FALSE(o.destroyRequested());
    h.frames(1);
    // Looked up by name, since `o` and `p` must not be used once the object is gone.
    EXPECT_FALSE(h.world().find("Mover0")) << "gone in the next frame";
}

TEST_F(PathWaves, ItFliesTheWaypointsInOrderNoseFirstAtTheWavesSpeed) {
    game::EnemyPaths& p = flyer(wave("wave"), R"("isNotBoss": true, "directionPath": true)");
    engine::Object& o = p.object();
    // The first frame places it on A at x 1, and the second moves it 6 / 60 = 0.1 toward B.
    h.frames(2);
    EXPECT_EQ(p.waypoint(), 1) << "on A, heading for B";
    EXPECT_NEAR(at(o).x, 1 + 0.1f, 1e-4f) << "6 units a second";
    EXPECT_NEAR(o.transform().rotation(), 0 + 90, 1e-3f) << "facing +x plus a quarter turn";
    engine::Ref<engine::Object> gone(&o);
    // From A over B to C is 2 + 4 = 6 units, one second at speed 6, so two seconds are ample.
    h.seconds(2);
    EXPECT_FALSE(gone) << "gone at the end of its path";
}

TEST_F(PathWaves, ABossNeverLeavesAndAChaoticFlyerStartsHighAndSometimesGoesOn) {
    game::EnemyPaths& boss = flyer(wave("wave"), R"("isNotBoss": false)");
    // The path takes about a second, so 20 s is long past the point where a normal enemy would
    // have gone.
    h.seconds(20);
    EXPECT_TRUE(h.world().find("Mover0")) << "a boss keeps flying its path";
    // The index may reach the number of waypoints, 3, but must not run beyond it however long the
    // boss flies.
    EXPECT_LE(boss.waypoint(), 3);

    std::set<float> xs;
    // Forty draws from twelve whole numbers, repeatable through the fixed seed, are enough here
    // for both ends to turn up.
    for (int i = 0; i < 40; ++i) {
        engine::Object& o = flyer(wave("still"), R"("caotic": true)").object();
        h.frames(1);
        EXPECT_EQ(at(o).y, 8);
        EXPECT_EQ(at(o).x, std::round(at(o).x));
        xs.insert(at(o).x);
        h.world().destroy(o);
    }
    EXPECT_EQ(*xs.begin(), -6);
    EXPECT_EQ(*xs.rbegin(), 5) << "a whole number from -6 to 5";

    int wentOn = 0, tries = 200;
    for (int i = 0; i < tries; ++i) {
        game::EnemyPaths& p = flyer(wave("dot"), R"("isNotBoss": true, "caotic": true)");
        engine::Ref<engine::Object> o(&p.object());
        // The farthest start, (-6, 8), is about 9.2 units from the waypoint at (0, 1), some 92
        // frames at speed 6, so 200 are enough to arrive.
        for (int f = 0; f < 200 && p.waypoint() < 1; ++f)
            h.frames(1);
        // Whether it goes or flies on is settled in the frame after arrival, so it is given two.
        h.frames(2);
        if (o) {
            ++wentOn;
            h.world().destroy(*o);
        }
        h.frames(1);
    }
    // Out of 200 flyers about 70 should go on; the limits of 40 and 100 leave wide room for
    // chance.
    EXPECT_GT(wentOn, tries * 0.2);
    EXPECT_LT(wentOn, tries * 0.5) << "about 35 %";
}

TEST_F(PathWaves, AFlyerWithoutAWaveIsToldOnceAndStays) {
    h.log().clear();
    engine::Object& m = mover(R"({"component": "EnemyPaths"})", {2, 2, 0});
    h.frames(5);
    // It stays at its own place, not moved to the origin or to a waypoint.
    EXPECT_EQ(at(m), (Vec2{2, 2}));
    EXPECT_EQ(h.log().count(m.path() + ": EnemyPaths has no wave to fly"), 1);
}

}  // namespace
