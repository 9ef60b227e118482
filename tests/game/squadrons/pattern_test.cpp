// The bullet-pattern emitter: its climb (whatever its enemy kind does to its body), the ring loop by the
// number of bullets, rings centred where it is and fixed at its start, and the three patterns that run
// once started: the spiral, the salvo of ten rings and the spawn-point bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "game/squadrons/BulletPattern/EnemyBulletPattern.h"
#include "tests/game/enemy_stage_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// One step of the stage. Waits end on a frame, so measured times are compared with a tolerance of
// a frame or two.
constexpr double kFrame = 1.0 / 60.0;

// Spawns emitters from templates written for each case and reads what comes out as velocities and
// positions. An emitter runs its ring loop by itself; the tests of the other patterns give it 0
// bullets, so that loop fires nothing and what is counted comes from the routine they start by
// name.
class Pattern : public test::EnemyStage {
protected:
    void SetUp() override {
        // The ring bullet needs a Body, since its flight is given as a velocity; the burst bullet
        // has none.
        h.world().content().addTemplate("RingShot", R"({"name": "RingShot", "components": [
            {"component": "Body", "fields": {"kind": "kinematic"}}]})");
        h.world().content().addTemplate("BurstShot", R"({"name": "BurstShot"})");
    }
    // The three strings are pasted into the JSON as they are, so their commas matter: extra and
    // after begin with one, before ends with one. Before and after place other components on
    // either side of the emitter, which decides the order they start in.
    engine::Object& emitter(int n, const std::string& extra = "", const std::string& before = "",
                            const std::string& after = "") {
        std::string name = "E" + std::to_string(++made_);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": "Body", "fields": {"kind": "kinematic"}}, )" +
                                                  before +
                                                  R"({"component": "EnemyBulletPattern", "fields": {
                "bullet_1": "RingShot", "bullet_2": "BurstShot", "speedBullet": 3, "numBullets": )" +
                                                  std::to_string(n) + extra + R"(,
                "spawnPoint": [{"object": "P1"}, {"object": "P2"}]}})" +
                                                  after + R"(],
            "children": [{"name": "P1", "position": [-0.5, 0, 0], "rotation": 90},
                         {"name": "P2", "position": [0.5, 0, 0], "rotation": -90}]})");
        return spawn(name, {0, -4, 0});
    }
    // The ring bullets that came out this frame, with their velocities.
    std::vector<Vec2> fresh(std::vector<Vec2>* at = nullptr) {
        std::vector<Vec2> v;
        // newlyOut() reports a bullet once, so calling this twice in a frame gives nothing the
        // second time.
        for (engine::Object* b : newlyOut("RingShot")) {
            v.push_back(b->getComponent<engine::Body>()->velocity);
            if (at) at->push_back(b->transform().position().xy());
        }
        return v;
    }
    // The emitter must be destroyed first, or it could fire during the frame run here. The last
    // two calls drop anything not yet reported, so the next case starts from an empty count.
    void clear() {
        for (const char* n : {"RingShot", "BurstShot"})
            for (engine::Object* b : live(n))
                h.world().destroy(*b);
        h.frames(1);
        newlyOut("RingShot");
        newlyOut("BurstShot");
    }
    int made_ = 0;
};

TEST_F(Pattern, ItClimbsAtItsOwnSpeedWhateverItsEnemyKindDoes) {
    struct Case {
        const char* what;
        std::string extra, before, after;
        float speed;
    } cases[] = {
        {"by default", "", "", "", 5},
        {"at the template's speed", R"(, "speed": 2)", "", "", 2},
        {"its kind starts after it and stops bodies", "", "",
         R"(, {"component": "EnemyController", "fields": {"type": "enemyAttack"}})", 5},
        {"its kind starts first and sends bodies down", "",
         R"({"component": "EnemyController", "fields": {"type": "enemyVertical", "speedEnemy": 3}}, )", "",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& e = emitter(0, c.extra, c.before, c.after);
        // The first frame lets the components start, so the second measured afterwards is pure
        // climbing.
        h.frames(1);
        float y = e.transform().position().y;
        h.seconds(1);
        // At 5 units a second one frame is 0.083 units, so the tolerance allows for little more
        // than one frame.
        EXPECT_NEAR(e.transform().position().y - y, c.speed, 0.11f);
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(Pattern, RingsByTheirNumberOfBullets) {
    const float s = 3;
    struct Case {
        int n;
        // In firing order: the first bullet goes up and the others follow clockwise in equal
        // steps, 90 degrees for four. The length is the template's speedBullet, 3.
        std::vector<Vec2> directions;
    } cases[] = {
        {0, {}}, {1, {{0, s}}}, {4, {{0, s}, {s, 0}, {0, -s}, {-s, 0}}},  // up, right, down, left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        engine::Object& e = emitter(c.n);
        auto* p = e.getComponent<game::EnemyBulletPattern>();
        std::vector<double> rings;
        double t0 = h.time().time();
        while (h.time().time() - t0 < 6) {
            h.frames(1);
            std::vector<Vec2> at;
            std::vector<Vec2> v = fresh(&at);
            if (v.empty()) continue;
            rings.push_back(h.time().time() - t0);
            // A ring comes out within a single frame, so a frame with bullets must hold exactly
            // one whole ring.
            ASSERT_EQ(v.size(), c.directions.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                EXPECT_NEAR(v[i].x, c.directions[i].x, 1e-4);
                EXPECT_NEAR(v[i].y, c.directions[i].y, 1e-4);
                // Centred where the emitter is in the frame of the ring, while it climbs.
                EXPECT_NEAR(at[i].x, e.transform().position().x, 1e-4);
                EXPECT_NEAR(at[i].y, e.transform().position().y, 1e-4);
            }
        }
        if (c.n == 0) {
            EXPECT_TRUE(rings.empty());
            EXPECT_TRUE(p->isRoutineRunning("BulletSpawn1")) << "the loop goes on firing nothing";
        } else {
            // Even gaps of 0.8 s fit about seven times into 6 s, so six rings leave room for a
            // late start.
            ASSERT_GE(rings.size(), 6u);
            for (std::size_t i = 1; i < rings.size(); ++i) {
                EXPECT_GE(rings[i] - rings[i - 1], 0.5 - kFrame);
                EXPECT_LE(rings[i] - rings[i - 1], 0.8 + 2 * kFrame);
            }
        }
        h.world().destroy(e);
        clear();
    }
}

TEST_F(Pattern, TheRingsKeepTheNumberTheyStartedWith) {
    engine::Object& e = emitter(3);
    // The loop has to be running with 3 before the field is changed to 8.
    h.frames(2);
    e.getComponent<game::EnemyBulletPattern>()->numBullets = 8;
    std::size_t most = 0;
    for (int f = 0; f < 4 * 60; ++f) {
        h.frames(1);
        // The largest number seen in one frame is the ring's size: 8 if the new value were taken
        // up, 0 if nothing fired at all.
        most = std::max(most, fresh().size());
    }
    EXPECT_EQ(most, 3u);
}

// Measures the angle between the first two bullets, as the step is drawn at random and held
// nowhere the test reads; three seeds give several draws.
TEST_F(Pattern, TheSpiralStartsDownAndTurnsByOneOfItsSteps) {
    const std::set<int> steps{30, 45, 93, 115, 120, 135, 169};
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        engine::random().reseed(seed);
        engine::Object& e = emitter(0);
        auto* p = e.getComponent<game::EnemyBulletPattern>();
        h.frames(1);
        newlyOut("RingShot");
        // The argument is the number of bullets in a run before the rest.
        p->startRoutine("BulletSpawn2", 5);
        std::vector<std::pair<double, Vec2>> shots;
        double t0 = h.time().time();
        // The first bullet comes at once; its started copy is the only thing firing.
        for (engine::Object* b : newlyOut("RingShot"))
            shots.emplace_back(0, b->getComponent<engine::Body>()->velocity);
        while (h.time().time() - t0 < 3) {
            h.frames(1);
            for (Vec2 v : fresh())
                shots.emplace_back(h.time().time() - t0, v);
        }
        // Two runs of five fit into 3 s: the first takes about 0.13 s, the rest 2 s, and the
        // second is done by about 2.3 s.
        ASSERT_GE(shots.size(), 10u);
        EXPECT_NEAR(shots[0].second.x, 0, 1e-4);
        EXPECT_NEAR(shots[0].second.y, -3, 1e-4);
        // With y negated, straight down is angle 0 and the angle grows toward the right.
        float a0 = std::atan2(shots[0].second.x, -shots[0].second.y);
        float a1 = std::atan2(shots[1].second.x, -shots[1].second.y);
        // Adding 720 before the remainder keeps it positive: a turn of 93 stays 93, while a turn
        // of 30 the other way comes out as 330, which is not among the steps.
        int step = static_cast<int>(std::lround(std::fmod((a1 - a0) / engine::kDegToRad + 720, 360)));
        EXPECT_TRUE(steps.count(step)) << step;
        for (int i = 1; i < 5; ++i)
            EXPECT_NEAR(shots[i].first - shots[i - 1].first, 2 * kFrame, 1e-6) << "0.02 s apart";
        EXPECT_NEAR(shots[5].first - shots[4].first, 2 + kFrame, 2 * kFrame) << "then 2 s, and again";
        h.world().destroy(e);
        clear();
    }
}

TEST_F(Pattern, TheSalvoFiresTenRingsThenRests) {
    engine::Object& e = emitter(0);
    auto* p = e.getComponent<game::EnemyBulletPattern>();
    h.frames(1);
    // The argument is the number of bullets in each ring.
    p->startRoutine("BulletSpawn3", 6);
    std::vector<double> rings;
    double t0 = h.time().time();
    while (h.time().time() - t0 < 4) {
        h.frames(1);
        std::vector<Vec2> v = fresh();
        if (v.empty()) continue;
        EXPECT_EQ(v.size(), 6u);
        EXPECT_NEAR(v[0].x, 0, 1e-3);  // full turns: each ring starts straight up again
        EXPECT_NEAR(v[0].y, 3, 1e-3);
        rings.push_back(h.time().time() - t0);
    }
    // Ten rings of one salvo and the first of the next, which is due at about 0.2 + 9 × 0.05 +
    // 3.25 = 3.9 s, just inside the 4 s watched.
    ASSERT_GE(rings.size(), 11u);
    EXPECT_NEAR(rings[0], 0.2, 1.5 * kFrame);
    for (int i = 1; i < 10; ++i)
        EXPECT_NEAR(rings[i] - rings[i - 1], 0.05, 1.5 * kFrame);
    // The short wait also follows the tenth ring, then come the 3 s rest and the 0.2 s opening of
    // the next salvo.
    EXPECT_NEAR(rings[10] - rings[9], 0.05 + 3 + 0.2, 3 * kFrame);
}

TEST_F(Pattern, BurstsComeFromEverySpawnPointScaledAndStill) {
    engine::Object& e = emitter(0);
    auto* p = e.getComponent<game::EnemyBulletPattern>();
    h.frames(1);
    p->startRoutine("BulletSpawn4");
    std::vector<double> bursts;
    double t0 = h.time().time();
    // 5.7 s in all: two before the first burst, twelve steps of 0.3 s and a little slack.
    while (h.time().time() - t0 < 2 + 12 * 0.3 + 0.1) {
        h.frames(1);
        auto out = newlyOut("BurstShot");
        if (out.empty()) continue;
        bursts.push_back(h.time().time() - t0);
        // One bullet for each of P1 and P2, in the same frame.
        ASSERT_EQ(out.size(), 2u);
        for (engine::Object* b : out) {
            EXPECT_EQ(b->transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
            float r = b->transform().rotation();
            // P1 is turned by 90 and P2 by -90, which may be read back as 270.
            EXPECT_TRUE(std::abs(r - 90) < 1e-3 || std::abs(r + 90) < 1e-3 || std::abs(r - 270) < 1e-3) << r;
        }
    }
    EXPECT_NEAR(bursts.front(), 2, 1.5 * kFrame);
    EXPECT_GE(bursts.size(), 8u);
    EXPECT_LE(bursts.size(), 12u);
}

// The refusal has to name both the emitter's template and the field that points to the unsuitable
// bullet.
TEST_F(Pattern, ARingBulletWithoutABodyIsRefused) {
    h.world().content().addTemplate("Flat", R"({"name": "Flat"})");
    std::string e = refusal("BadEmitter", R"({"name": "BadEmitter", "components": [
        {"component": "Body"}, {"component": "EnemyBulletPattern", "fields": {"bullet_1": "Flat"}}]})");
    EXPECT_NE(e.find("BadEmitter"), std::string::npos) << e;
    EXPECT_NE(e.find("bullet_1"), std::string::npos) << e;
}

}  // namespace
