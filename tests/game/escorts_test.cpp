// The escort followers: the flocking law, the wake, the dive chain and its three outcomes, the shield, two
// chains side by side, the ring-volley variant, the self-destruction, and what each kind fires and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/sprite.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/EnemyTargetFollowing/BurstEscorts.h"
#include "game/enemies/EnemyTargetFollowing/GunEscorts.h"
#include "game/enemies/EnemyTargetFollowing/TargetFollowing.h"
#include "game/enemies/EnemyTargetFollowing/TargetFollowing_ChildMini.h"
#include "game/enemies/EnemyTargetFollowing/VolleyEscorts.h"
#include "tests/game/enemy_stage_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::EscortFollower;

// Returns a component fragment with a leading comma, so it can be spliced after the Circle in
// escortJson. The two transitions mirror one bool: `param` true moves Idle to On, false moves it
// back. A kind that drives the bool can then be watched through boolParameter.
std::string animatorOn(const std::string& param) {
    return R"(, {"component": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "On"}],
        "transitions": [{"from": "Idle", "to": "On", "when": [")" +
           param + R"("]}, {"from": "On", "to": "Idle", "when": ["!)" + param + R"("]}]}})";
}

// Added switched off, with speed 8. The spinning test overwrites that speed with 99 and takes a
// return to 8 as the sign that a cycle has closed. The leading comma is needed for the same splice
// as in animatorOn.
const char* kRotate = R"(, {"component": "RotateObject", "enabled": false, "fields": {"rotazioneSpeed": 8}})";
// Two muzzles in a list, so a kind that fires from each of them releases two bullets per volley.
// TargetFollowing and TargetFollowing_ChildMini take a single object under the same key instead,
// so this string does not suit them.
const char* kMuzzles = R"("spawnPointChild": [{"object": "Muzzle"}, {"object": "Muzzle2"}])";

// Builds escort templates as JSON text and spawns them into the stage. Tests vary the kind, its
// fields and its extra components, then read the escort's state through the small static helpers
// below.
class Escorts : public test::EnemyStage {
protected:
    // An escort template: body, trigger circle, shield, two muzzles facing down, two guns (switched off).
    std::string escortJson(const std::string& name, const std::string& kind, const std::string& fields,
                           const std::string& components = "", const char* shieldField = "shieldEnemy") {
        // Extra components are listed ahead of the escort kind. The comma before `fields` is
        // written only when there are fields, since a dangling comma would spoil the JSON. The
        // shield's key is a parameter because TargetFollowing_ChildMini calls it shieldEnemy_29.
        return R"({"name": ")" + name + R"(", "layer": "Enemy", "components": [
            {"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": "Circle", "fields": {"radius": 0.3, "trigger": true}})" +
               components + R"(, {"component": ")" + kind + R"(", "fields": {")" + shieldField +
               R"(": {"object": "Shield"})" + (fields.empty() ? "" : ", " + fields) + R"(}}],
            "children": [{"name": "Shield"}, {"name": "Muzzle", "position": [0, -0.4, 0], "rotation": 180},
                {"name": "Muzzle2", "position": [0.3, -0.4, 0], "rotation": 180},
                {"name": "GunA", "active": false}, {"name": "GunB", "active": false}]})";
    }
    // Registers a new template for each call and spawns it at `at`. The returned reference belongs
    // to the world: once a test destroys the object and runs a frame, it must not be used again.
    engine::Object& escort(const std::string& kind, const std::string& fields, Vec3 at,
                           const std::string& components = "", const char* shieldField = "shieldEnemy") {
        std::string name = "Escort" + std::to_string(++made_);
        h.world().content().addTemplate(name, escortJson(name, kind, fields, components, shieldField));
        return spawn(name, at);
    }
    // Dereferences the lookup without a check, so it may be called only on an object that carries
    // an EscortFollower. The other helpers that read routines or wake the escort go through it.
    static EscortFollower& follower(engine::Object& o) { return *o.getComponent<EscortFollower>(); }
    static engine::Body& body(engine::Object& o) { return *o.getComponent<engine::Body>(); }
    // Reads the child's own flag, which tests use as the visible sign of a dive: the shield goes
    // up when a dive starts and drops shortly into the return.
    static bool shieldShown(engine::Object& o) { return o.findChild("Shield")->activeSelf(); }
    static bool running(engine::Object& o, const char* routine) {
        return follower(o).isRoutineRunning(routine);
    }

    // A still escort of the first kind (speed 0: only its routines move it) that fires nothing.
    engine::Object& stillEscort(Vec3 at = {2, 1, 0},
                                const std::string& fields = R"("spawnPointChild": {"object": "Muzzle"})") {
        return escort("TargetFollowing", fields + R"(, "speed": 0)", at);
    }
    // Only sets the flag; the escort acts on it in a later update. Tests therefore run at least
    // one frame before they look for a dive.
    void wake(engine::Object& o) { follower(o).canInvoke = true; }

    // Numbers the templates so that no two calls in one test register the same name. gtest builds
    // a new fixture for each test, so the count starts again from 0.
    int made_ = 0;
};

// Each case places an escort and its neighbours, lets them start up, puts them back at rest and
// runs a single physics step. With speed 1 the resulting velocity can be compared directly with a
// unit direction, or with a fraction of one while arriving.
TEST_F(Escorts, TheFlockingLaw) {
    struct Neighbour {
        const char* kind;
        Vec3 at;
    };
    struct Case {
        const char* what;
        Vec3 at;
        // An arrival radius of 0 means no slowing down, so those cases expect the full speed of 1.
        // With radius 4 and the anchor 1 unit away, the expected speed is 1 / 4 = 0.25.
        float arrivalRadius, sepRadius, sepStrength;
        // Switches the tested escort's own collider. Two cases differ in nothing else, which
        // isolates what finding itself does to its arrival speed.
        bool colliderOn;
        std::vector<Neighbour> neighbours;
        Vec2 expected;
    };
    // The square root of 0.5 is about 0.7071, so (−s, s) has length 1: the push to the left and
    // the pull up to the anchor share the speed equally.
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        // At rest its heading is zero, and with it the stand-off: straight for the anchor at (0, 3).
        {"at rest", {2, -1, 0}, 0, 0.1f, 0, true, {}, Vec2{-2, 4}.normalized()},
        // Inside the arrival radius the query still finds its own collider: it ends at full speed.
        {"arriving, own collider found", {0, 2, 0}, 4, 0.1f, 0, true, {}, {0, 1}},
        {"arriving, nothing found", {0, 2, 0}, 4, 0.1f, 0, false, {}, {0, 0.25f}},
        // The plain mean of (−1, 0) and (−3, 0) is (−2, 0); the escort of another kind counts for nothing.
        {"pushed by its own kind",
         {0, -2, 0},
         0,
         3.5f,
         0.5f,
         true,
         {{"TargetFollowing", {1, -2, 0}},
          {"TargetFollowing", {3, -2, 0}},
          {"TargetFollowing_Enemy46", {-1, -2, 0}}},
         {-s, s}},
    };
    // Set once for all the cases, which share the same ship position and so the same anchor at (0,
    // 3).
    ship().transform().setPosition(Vec3{0, -4.5f, 0});
    for (const Case& c : cases) {
        std::string flock = R"("speed": 1, "targetOffSet": 3, "seekStrength": 0.5, "arrivalRadius": )" +
                            std::to_string(c.arrivalRadius) + R"(, "sepRadius": )" +
                            std::to_string(c.sepRadius) + R"(, "sepStrength": )" +
                            std::to_string(c.sepStrength);
        engine::Object& e =
            escort("TargetFollowing", flock + R"(, "spawnPointChild": {"object": "Muzzle"})", c.at);
        // Keeps each object with its intended position, because the start-up frame may move it
        // before the measured step.
        std::vector<std::pair<engine::Object*, Vec3>> made{{&e, c.at}};
        for (const Neighbour& n : c.neighbours) {
            // The first kind is refused without a muzzle object, while TargetFollowing_Enemy46
            // loads without one. The neighbours otherwise share the flocking fields of the escort
            // under test.
            bool first = std::string(n.kind) == "TargetFollowing";
            made.emplace_back(
                &escort(n.kind, flock + (first ? R"(, "spawnPointChild": {"object": "Muzzle"})" : ""), n.at),
                n.at);
        }
        e.getComponent<engine::Collider>()->setEnabled(c.colliderOn);
        // Lets the new objects go through their first update, so that the measured step does not
        // include their start-up.
        h.frames(1);
        for (auto& [o, at] : made) {  // back in place and at rest before the step that counts
            o->transform().setPosition(at);
            // The velocity must be cleared as well as the position: the stand-off follows the
            // heading, so any speed left over from the start-up frame would shift the point the
            // escort steers for.
            body(*o).velocity = {};
        }
        physicsStep();
        Vec2 v = body(e).velocity;
        EXPECT_NEAR(v.x, c.expected.x, 1e-4) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4) << c.what;
        for (auto& [o, at] : made)
            h.world().destroy(*o);
        // Runs a frame after the destroy calls, so that this case's colliders are out of the way
        // before the next case queries for neighbours.
        h.frames(1);
    }
}

// The template itself asks for canInvoke true. The flag must read false after the spawn and no
// dive may follow, so a wake counts only when it is set on a living escort.
TEST_F(Escorts, AWakeSetBeforeCreationMeansNothing) {
    engine::Object& e =
        stillEscort({2, 1, 0}, R"("spawnPointChild": {"object": "Muzzle"}, "canInvoke": true)");
    EXPECT_FALSE(follower(e).canInvoke);
    h.seconds(3);
    EXPECT_FALSE(running(e, "RandomMove"));
    // The template switches the guns off but not the shield, so a hidden shield here is the
    // escort's own doing.
    EXPECT_FALSE(shieldShown(e));
    EXPECT_EQ(e.transform().position(), (Vec3{2, 1, 0}));
}

// The dive depends on how far the ship is above the bottom edge. With the edge at −5, a ship at −4
// (1 above) is still dived at and one at −4.2 (0.8 above) is not, which pins the limit between the
// two and counts −4 as allowed.
TEST_F(Escorts, TheDiveTest) {
    struct Case {
        const char* what;
        float shipY;  // the view's bottom edge is −5
        bool dives;
    } cases[] = {{"ship high", -2, true}, {"ship at the floor", -4, true}, {"ship too low", -4.2f, false}};
    for (const Case& c : cases) {
        ship().transform().setPosition(Vec3{1, c.shipY, 0});
        engine::Object& e = stillEscort();
        h.frames(1);
        wake(e);
        h.frames(1);
        EXPECT_EQ(shieldShown(e), c.dives) << c.what;
        // Holds the closest approach over the whole run, since the escort turns back after the
        // dive and its final position would say nothing. The huge start value loses to the first
        // real distance.
        float reach = 1e9f;
        // 75 frames are 1.25 s, just over the longest dive of 1.2 s, so even the slowest dive gets
        // to its end within the loop.
        for (int f = 0; f < 75; ++f) {
            h.frames(1);
            reach = std::min(reach, engine::distance(e.transform().position().xy(), Vec2{1, c.shipY}));
        }
        if (c.dives) {
            // 0.5 of scatter and an offset of up to (0.3, 0.3), less one frame's progress.
            EXPECT_LT(reach, 1.2f) << c.what;
        } else {
            EXPECT_EQ(e.transform().position(), (Vec3{2, 1, 0})) << c.what;
            // Six seconds outlast the 2 to 4 s after which a dive is tried again when no ship was
            // found, so a retry would show up here.
            h.seconds(6);  // the chain is over: no retry
            EXPECT_FALSE(running(e, "RandomMove")) << c.what;
            EXPECT_EQ(e.transform().position(), (Vec3{2, 1, 0})) << c.what;
        }
        h.world().destroy(e);
        h.frames(1);
    }
}

// Tells a missing ship from one that is too low: the low ship ends the chain, the missing one
// leaves it waiting for another try.
TEST_F(Escorts, WithoutAShipTheDiveIsTriedAgainEveryTwoToFourSeconds) {
    engine::Object& s = ship();
    s.setActive(false);  // not found by its tag
    engine::Object& e = stillEscort();
    h.frames(1);
    wake(e);
    int frame = 0, dive = -1;
    for (; frame < 6 * 60 && dive < 0; ++frame) {
        // The ship returns after half a second, well before the earliest retry at 2 s. The escort
        // must not notice it at once, so the dive still has to fall in the 2 to 4 s window.
        if (frame == 30) s.setActive(true);
        h.frames(1);
        if (shieldShown(e)) dive = frame;
    }
    // One frame of slack on each side: 119 to 241 frames for 2 to 4 s. If no dive came, `dive` is
    // still −1 and this check fails.
    EXPECT_GE(dive, 2 * 60 - 1);
    EXPECT_LE(dive, 4 * 60 + 1);
}

// Records position, routine and shield for every frame first and examines them afterwards, because
// where the return begins is random and the checks look both backwards and forwards from it.
TEST_F(Escorts, DivesAndReturnsStartWhereTheEscortStands) {
    engine::Object& e = stillEscort();
    h.frames(1);
    wake(e);
    std::vector<Vec3> path;
    std::vector<bool> returning, shield;
    // Three seconds cover the longest dive and return, 1.2 s each, with room to see the escort
    // standing still afterwards.
    for (int f = 0; f < 3 * 60; ++f) {
        h.frames(1);
        path.push_back(e.transform().position());
        returning.push_back(running(e, "ReturnMove"));
        shield.push_back(shieldShown(e));
    }
    EXPECT_EQ(path[0], (Vec3{2, 1, 0}));  // the dive's first frame
    EXPECT_EQ(follower(e).positionStart, (Vec3{2, 1, 0}));
    auto back = std::find(returning.begin(), returning.end(), true);
    ASSERT_NE(back, returning.end());
    // The index of the return's first frame, from which the later checks are counted. The cast is
    // fine after the assertion above, which ensures that `back` is a real element.
    auto r = static_cast<std::size_t>(back - returning.begin());
    EXPECT_GE(r, 36u);  // a dive takes 0.6 to 1.2 s
    EXPECT_LE(r, 73u);
    // A move starts from where the escort stands, so its first frame shows no progress. A jump
    // here would mean that the return began from some other point.
    EXPECT_EQ(path[r], path[r - 1]);  // the return's first frame
    EXPECT_NE(path[r + 1], path[r]);
    // The shield is up for the whole dive and goes 0.2 s into the return.
    for (std::size_t f = 0; f < r + 11; ++f)
        EXPECT_TRUE(shield[f]) << "frame " << f;
    // 0.2 s are 12 frames. The loop above checks up to r + 10 and this line r + 13, leaving the
    // two frames between open to rounding.
    EXPECT_FALSE(shield[r + 13]);
    // The return ends within a frame's progress of where the escort was woken.
    std::size_t done = r + 2;
    // Looks for the first frame without movement. The search begins at r + 2 because the return's
    // still first frame would otherwise pass for its end.
    while (done < path.size() && path[done] != path[done - 1])
        ++done;
    // Guards the read of path[done] below: if the escort were still moving at the end of the
    // recording, `done` would be one past the last element.
    ASSERT_LT(done, path.size());
    EXPECT_LE(done - r, 73u);
    EXPECT_LT((path[done] - Vec3{2, 1, 0}).length(), 0.2f);
}

// Two chains run on the same escort and share positionStart. The second wake overwrites it with
// the point reached in mid-dive, so both returns end there and not at the first starting point.
TEST_F(Escorts, ASecondWakeRunsASecondChainThatMovesTheReturnPoint) {
    engine::Object& e = stillEscort();
    h.frames(1);
    wake(e);
    // 15 frames are 0.25 s, less than the shortest dive of 0.6 s, so the first chain is certainly
    // still diving when the second wake comes.
    h.frames(15);
    Vec3 second = e.transform().position();
    ASSERT_GT((second - Vec3{2, 1, 0}).length(), 0.5f);
    wake(e);
    h.frames(1);
    EXPECT_EQ(follower(e).positionStart, second);
    h.seconds(2.8);  // both dives and returns are over; neither chain has dived again
    EXPECT_LT((e.transform().position() - second).length(), 0.25f);
    EXPECT_FALSE(shieldShown(e));
}

// Follows one full round for each seed, from wake to next dive, noting the frames at which things
// happen, and then checks the spacing between them. Whether the volley comes is random, so the two
// outcomes have different timetables.
TEST_F(Escorts, TheRingVolleyVariantFiresOnlyAfterItsReturns) {
    bool volleyed = false, skipped = false;
    // The seed is set before each escort is made, so every round is repeatable. Across the eight
    // seeds both outcomes have to turn up, which the two flags verify at the end.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine::random().reseed(seed);
        engine::Object& e = escort(
            "TargetFollowing", R"("speed": 0, "isSpecial": true, "spawnPointChild": {"object": "Muzzle"})",
            {2, 1, 0}, animatorOn("Shot"));
        auto* anim = e.getComponent<engine::render::Animator>();
        h.seconds(4);  // not woken: nothing fired
        EXPECT_TRUE(live("BossBullet_2").empty());
        EXPECT_TRUE(live("BulletEnemyCircleBiColor_Red").empty());
        // The result is dropped on purpose: the call marks what is already out, so later calls
        // report only new bullets.
        newlyOut("BossBullet_2");
        wake(e);
        // Frame numbers counted from the wake, with −1 for an event that has not happened yet.
        int f = 0, backFrom = -1, returned = -1, shotOn = -1, shotOff = -1, nextDive = -1;
        std::vector<int> rings;
        bool wasShot = false;
        Vec3 last = e.transform().position();
        // The slowest round takes 1.2 + 1.2 s of movement, 6 s to the signal, 1.1 s to the first
        // ring, 0.4 s of rings, 0.6 s to the signal's end and 8 s of rest: 18.5 s, within the 20 s
        // allowed.
        for (; f < 20 * 60 && nextDive < 0; ++f) {
            h.frames(1);
            Vec3 p = e.transform().position();
            if (backFrom < 0 && running(e, "ReturnMove")) backFrom = f;
            // The return is over at the first frame without movement. The return's own first frame
            // also stands still, hence the condition that skips it.
            if (backFrom >= 0 && f > backFrom + 1 && returned < 0 && p == last) returned = f;
            last = p;
            bool shot = anim->boolParameter("Shot");
            if (shot && !wasShot) shotOn = f;
            if (!shot && wasShot) shotOff = f;
            wasShot = shot;
            auto out = newlyOut("BossBullet_2");
            if (!out.empty()) {
                rings.push_back(f);
                ASSERT_EQ(out.size(), 5u);
                // The expected values rely on the order in which the bullets are listed. Number 1
                // is at 72 degrees: (6 sin 72, 6 cos 72) = (5.71, 1.85), up and to the right.
                for (std::size_t i = 0; i < out.size(); ++i) {  // 72 degrees apart, clockwise from up
                    Vec2 v = out[i]->getComponent<engine::Body>()->velocity;
                    float a = static_cast<float>(i) * 72 * engine::kDegToRad;
                    EXPECT_NEAR(v.x, 6 * std::sin(a), 1e-3);
                    EXPECT_NEAR(v.y, 6 * std::cos(a), 1e-3);
                    EXPECT_NEAR(out[i]->transform().localScale().x, 0.6f, 1e-5);
                }
            }
            // A shield seen before the return has ended still belongs to the current dive, so only
            // one shown afterwards counts as the next.
            if (returned >= 0 && f > returned && shieldShown(e)) nextDive = f;
        }
        ASSERT_GE(returned, 0) << "seed " << seed;
        ASSERT_GE(nextDive, 0) << "seed " << seed;
        // Compares a frame count with a time in seconds and allows two frames either way: 6 s
        // accepts 358 to 362.
        auto near = [](int frames, double seconds) { return std::abs(frames - seconds * 60) <= 2; };
        if (shotOn >= 0) {
            volleyed = true;
            EXPECT_TRUE(near(shotOn - returned, 6)) << shotOn - returned;
            ASSERT_EQ(rings.size(), 5u);
            EXPECT_TRUE(near(rings[0] - returned, 7.1)) << rings[0] - returned;
            // Five rings span four gaps, so 0.4 s in all means one ring every 0.1 s.
            EXPECT_TRUE(near(rings[4] - rings[0], 0.4));
            EXPECT_TRUE(near(shotOff - rings[4], 0.6));
            double rest = (nextDive - shotOff) / 60.0;
            EXPECT_NEAR(rest, std::round(rest), 0.04) << "a whole number of seconds";
            EXPECT_GE(rest, 3.95);
            EXPECT_LE(rest, 8.05);
        } else {
            skipped = true;
            EXPECT_TRUE(rings.empty());
            // Without a volley there is a fixed 3 s pause before the random rest of 4 to 8 whole
            // seconds. Taking it off first lets the same limits serve as in the other branch.
            double rest = (nextDive - returned) / 60.0 - 3;
            EXPECT_NEAR(rest, std::round(rest), 0.04);
            EXPECT_GE(rest, 3.95);
            EXPECT_LE(rest, 8.05);
        }
        h.world().destroy(e);
        h.frames(1);
    }
    EXPECT_TRUE(volleyed);
    EXPECT_TRUE(skipped);
}

TEST_F(Escorts, LosingTheAnchorEndsTheEscortOnceAfterOneToTwoAndAHalfSeconds) {
    engine::Object& e = escort("TargetFollowing_Enemy46", R"("speed": 2, "seekStrength": 0.5)", {2, 1, 0});
    // The escort destroys itself during the test, so it is watched through a Ref that turns false
    // when the object is gone. The plain reference `e` must not be touched after that.
    engine::Ref<engine::Object> ref = &e;
    h.seconds(1);
    // Taken just before the anchor goes. With nothing left to steer for, the escort must keep
    // exactly this velocity until it ends.
    Vec2 coast = body(e).velocity;
    h.world().destroy(*anchor());
    h.frames(1);
    int gone = -1;
    for (int f = 0; f < 4 * 60 && gone < 0; ++f) {
        if (ref) {
            EXPECT_EQ(body(*ref).velocity, coast) << "it coasts";
        }
        h.frames(1);
        if (!ref) gone = f;
    }
    EXPECT_GE(gone, 60 - 1);
    EXPECT_LE(gone, 150 + 1);
    auto bursts = live("Explosion_1");
    // Exactly one explosion: a self-destruction started anew in each frame without an anchor would
    // leave more.
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0]->transform().localScale().z, 0.6f, 1e-5);  // its animation keys x and y
}

// Adds timing helpers for the firing tests. The waits between shots are partly random, so the
// tests check that every gap fits the pattern and not that a shot falls on a given frame.
class EscortShots : public Escorts {
protected:
    // Frames until the animator's bool goes up, for at most a minute.
    bool stepUntilShot(engine::render::Animator* anim, const char* param = "isShot") {
        for (int f = 0; f < 60 * 60; ++f) {
            h.frames(1);
            if (anim->boolParameter(param)) return true;
        }
        return false;
    }
    // Times, in frames, at which a new copy of `name` came out, over `seconds` of play.
    std::vector<int> timesOut(const std::string& name, double seconds, int perShot = 1) {
        std::vector<int> at;
        // Discards copies that were out before the measurement, which would otherwise count as a
        // shot at frame 0.
        newlyOut(name);
        for (int f = 0; f < seconds * 60; ++f) {
            h.frames(1);
            auto out = newlyOut(name);
            if (!out.empty()) {
                EXPECT_EQ(static_cast<int>(out.size()), perShot) << name << " at frame " << f;
                at.push_back(f);
            }
        }
        return at;
    }
    // Every gap is `first` plus a whole number of `period`s, within a frame per period.
    static void expectGaps(const std::vector<int>& at, double first, double period) {
        // With fewer than three shots there is too little to judge, and the assertion leaves this
        // helper only; the calling test goes on.
        ASSERT_GE(at.size(), 3u);
        for (std::size_t i = 1; i < at.size(); ++i) {
            double gap = (at[i] - at[i - 1]) / 60.0;
            // Recovers how many idle checks lay in the gap. With first 1.7 and period 1.5, a gap
            // of 4.7 s gives n = 2, and the tolerance is 3 frames. A gap far too short gives a
            // negative n and fails.
            double n = std::round((gap - first) / period);
            EXPECT_GE(n, 0) << gap;
            EXPECT_NEAR(gap, first + n * period, (n + 1) / 60.0 + 1e-6) << "gap " << i;
        }
    }
};

// Covers the two kinds that fire single shots from one muzzle. They share the timing and differ
// here in the name of the shield field.
TEST_F(EscortShots, SingleShotsCheckEveryOneAndAHalfSeconds) {
    struct Case {
        const char* kind;
        const char* shield;
    } cases[] = {{"TargetFollowing", "shieldEnemy"}, {"TargetFollowing_ChildMini", "shieldEnemy_29"}};
    for (const Case& c : cases) {
        engine::Object& e =
            escort(c.kind, R"("speed": 0, "spawnPointChild": {"object": "Muzzle"})", {2, 1, 0}, "", c.shield);
        auto at = timesOut("BulletEnemyCircleBiColor_Red", 150);
        // A check that fires takes 1.7 s to the next check; one that does not, 1.5 s.
        expectGaps(at, 1.7, 1.5);
        EXPECT_GT(at.size(), 5u) << c.kind;
        h.world().destroy(e);
        h.frames(1);
    }
}

// The three kinds share one rhythm and differ in flash, bullet, scale and tint, so the table holds
// the looks and the loop checks the timing for all of them. `extra` names the animator bool a kind
// raises, or is null.
TEST_F(EscortShots, VolleysFireFromEveryMuzzleWithTheirKindsLook) {
    struct Case {
        const char* kind;
        const char* extra;
        const char* flash;  // none: ""
        Vec3 flashScale;
        const char* bullet;
        Vec3 bulletScale;
        engine::Color bulletColor;  // compared only where the kind tints
        bool tinted;
    } cases[] = {
        {"TargetFollowing_Enemy36",
         "canShot",
         "MuzzleEnemyRed",
         {0.5f, 0.5f, 0.5f},
         "BulletEnemy_1",
         {0.6f, 0.3f, 1},
         {},
         false},
        {"TargetFollowing_Enemy46", nullptr, "", {}, "Bullet_Enemy_3", {0.6f, 1.2f, 1}, {}, false},
        {"TargetFollowing_Enemy_37",
         nullptr,
         "MuzzlePlayer_0",
         {0.8f, 0.8f, 1},
         "Bullet_Enemy_3",
         {0.6f, 0.6f, 1},
         {1, 0.7929f, 0.2039f, 1},
         true},
    };
    for (const Case& c : cases) {
        engine::Object& e = escort(c.kind, std::string(R"("speed": 0, )") + kMuzzles, {2, 1, 0},
                                   c.extra ? animatorOn(c.extra) : "");
        newlyOut(c.bullet);
        std::vector<int> at;
        for (int f = 0; f < 120 * 60; ++f) {
            h.frames(1);
            auto out = newlyOut(c.bullet);
            if (out.empty()) continue;
            at.push_back(f);
            ASSERT_EQ(out.size(), 2u) << c.kind;
            for (engine::Object* b : out) {
                EXPECT_NEAR(b->transform().localScale().y, c.bulletScale.y, 1e-5) << c.kind;
                EXPECT_FLOAT_EQ(b->transform().rotation(), 180) << "turned as its muzzle: " << c.kind;
                auto* sprite = b->getComponent<engine::render::Sprite>();
                if (c.tinted) {
                    EXPECT_EQ(sprite->color, c.bulletColor) << c.kind;
                    EXPECT_EQ(sprite->order, 4) << c.kind;
                }
            }
            auto flashes = live(c.flash);
            if (*c.flash) {
                // Counts all the live flashes, not just new ones, so those of the previous volley
                // must have disappeared by now.
                ASSERT_EQ(flashes.size(), 2u) << c.kind;
                EXPECT_NEAR(flashes[0]->transform().localScale().x, c.flashScale.x, 1e-5);
                // The flash stays upright although its muzzle is turned by 180, unlike the bullets
                // checked above.
                EXPECT_FLOAT_EQ(flashes[0]->transform().rotation(), 0);
                if (c.tinted) {
                    auto* sprite = flashes[0]->getComponent<engine::render::Sprite>();
                    EXPECT_EQ(sprite->order, 7);
                    EXPECT_EQ(sprite->sortingLayer, engine::render::SortingLayer::Foreground);
                    EXPECT_EQ(sprite->color, (engine::Color{0.9764f, 0.6549f, 0.2862f, 1}));
                }
            }
            if (c.extra) {
                EXPECT_TRUE(e.getComponent<engine::render::Animator>()->boolParameter(c.extra));
                h.seconds(0.9);  // 0.85 s after the volley the bool is down again
                EXPECT_FALSE(e.getComponent<engine::render::Animator>()->boolParameter(c.extra));
                // The 0.9 s played above are 54 frames that the loop did not count. Adding them
                // keeps `f` in step with play time; without this every gap in `at` would come out
                // 0.9 s short.
                f += 54;
                newlyOut(c.bullet);
            }
        }
        // A check that fires takes 3.2 s to the next check; one that does not, 1.5 s.
        expectGaps(at, 3.2, 1.5);
        h.world().destroy(e);
        h.frames(1);
    }
}

// An empty muzzle list is valid and releases neither bullet nor flash, yet the animator bool must
// still go up.
TEST_F(EscortShots, AVolleyFromNoMuzzleStillRunsItsSignal) {
    engine::Object& e = escort("TargetFollowing_Enemy36", R"("speed": 0, "spawnPointChild": [])", {2, 1, 0},
                               animatorOn("canShot"));
    auto* anim = e.getComponent<engine::render::Animator>();
    int raised = 0;
    bool was = false;
    for (int f = 0; f < 120 * 60; ++f) {
        h.frames(1);
        // Counts rising edges, so a bool that stays up for many frames is one volley.
        if (anim->boolParameter("canShot") && !was) ++raised;
        was = anim->boolParameter("canShot");
        EXPECT_TRUE(live("BulletEnemy_1").empty());
        EXPECT_TRUE(live("MuzzleEnemyRed").empty());
    }
    EXPECT_GT(raised, 2);
}

// Finds the end of each cycle by planting a wrong spin speed and waiting for the escort to put 8
// back. The closing steps have to do this, stop the spin and straighten the escort whether or not
// the cycle held a burst.
TEST_F(EscortShots, SpinningBurstsCloseEveryCycleTheSameWay) {
    for (const char* kind : {"TargetFollowing_Enemy41", "TargetFollowing_Enemy42"}) {
        engine::Object& e = escort(kind, std::string(R"("speed": 0, )") + kMuzzles, {2, 1, 0},
                                   std::string(kRotate) + animatorOn("isShot"));
        auto* spin = e.getComponent<game::RotateObject>();
        auto* anim = e.getComponent<engine::render::Animator>();
        EXPECT_FALSE(spin->enabled());
        std::vector<int> closings;
        int bursts = 0;
        bool wasShot = false;
        spin->rotazioneSpeed = 99;
        newlyOut("BulletEnemy_1");
        for (int f = 0; f < 90 * 60; ++f) {
            h.frames(1);
            if (anim->boolParameter("isShot") && !wasShot) ++bursts;
            wasShot = anim->boolParameter("isShot");
            for (engine::Object* b : newlyOut("BulletEnemy_1")) {
                auto* sprite = b->getComponent<engine::render::Sprite>();
                bool tinted = sprite->color == engine::Color{0.94f, 0.45f, 1, 1};
                // Checks the tint in both directions: bullets of TargetFollowing_Enemy41 must
                // carry it and those of TargetFollowing_Enemy42 must not.
                EXPECT_EQ(tinted, std::string(kind) == "TargetFollowing_Enemy41");
                EXPECT_NEAR(b->transform().localScale().x, 0.5f, 1e-5);
            }
            if (spin->rotazioneSpeed == 8) {  // the closing steps of a cycle, with or without a burst
                closings.push_back(f);
                EXPECT_FALSE(spin->enabled());
                EXPECT_FLOAT_EQ(e.transform().rotation(), 0);
                // Arms the test for the next closing. The wrong speed makes a new write of 8
                // visible, and the 30 degrees give the next closing a rotation to undo.
                spin->rotazioneSpeed = 99;
                e.transform().setRotation(30);
            }
        }
        EXPECT_GT(bursts, 1) << kind;
        // Even at 6.2 s per cycle, 90 s hold 14 closings, so more than 10 is a safe demand.
        ASSERT_GT(closings.size(), 10u);
        // 2.2 to 3.7 s to a closing without a burst, 4.7 to 6.2 s to one after a burst.
        for (std::size_t i = 1; i < closings.size(); ++i) {
            double gap = (closings[i] - closings[i - 1]) / 60.0;
            // The 0.03 is just under two frames. A burst lengthens a cycle by 2.5 s (2.2 + 2.5 =
            // 4.7 and 3.7 + 2.5 = 6.2), so the ranges do not overlap and a gap of about 4.2 s
            // fails both.
            bool plain = gap >= 2.2 - 0.03 && gap <= 3.7 + 0.03;
            bool burst = gap >= 4.7 - 0.03 && gap <= 6.2 + 0.03;
            EXPECT_TRUE(plain || burst) << kind << " gap " << gap;
        }
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(EscortShots, ABurstGoesOnFlashingWithoutBulletsOnceTheShipIsGone) {
    engine::Object& e = escort("TargetFollowing_Enemy42", std::string(R"("speed": 0, )") + kMuzzles,
                               {2, 1, 0}, std::string(kRotate) + animatorOn("isShot"));
    auto* anim = e.getComponent<engine::render::Animator>();
    // Whether a cycle bursts is random, so the test waits for a burst and stops here if none
    // comes, since the rest would have nothing to observe.
    ASSERT_TRUE(stepUntilShot(anim));
    h.seconds(1.5);  // some volleys with the ship there
    EXPECT_FALSE(live("BulletEnemy_1").empty());
    h.world().destroy(ship());
    h.frames(1);
    // Bullets and flashes from before the loss may still be out. Marking them as seen leaves only
    // what is released after the ship has gone.
    newlyOut("BulletEnemy_1");
    newlyOut("MuzzleEnemyRed");
    int flashes = 0;
    for (int f = 0; f < 60; ++f) {
        h.frames(1);
        flashes += static_cast<int>(newlyOut("MuzzleEnemyRed").size());
        EXPECT_TRUE(newlyOut("BulletEnemy_1").empty());
    }
    EXPECT_GE(flashes, 2);
}

// Samples both guns on every frame and measures how long one stays on and how far apart the turns
// begin. The gun chosen and the length of its turn may vary.
TEST_F(EscortShots, OneGunAtATimeForOneOrTwoSeconds) {
    for (const char* kind : {"TargetFollowing_Enemy43", "TargetFollowing_Enemy48"}) {
        engine::Object& e =
            escort(kind, R"("speed": 0, "guns": [{"object": "GunA"}, {"object": "GunB"}])", {2, 1, 0});
        engine::Object* guns[] = {e.findChild("GunA"), e.findChild("GunB")};
        std::vector<int> onAt;
        int onSince = -1;
        for (int f = 0; f < 120 * 60; ++f) {
            h.frames(1);
            // Adds two bools, giving the number of guns that are on: 0 or 1, since 2 fails the
            // assertion below.
            int on = guns[0]->activeSelf() + guns[1]->activeSelf();
            ASSERT_LE(on, 1) << kind;
            if (on && onSince < 0) {
                onSince = f;
                onAt.push_back(f);
            }
            if (!on && onSince >= 0) {
                int held = f - onSince;
                EXPECT_TRUE(std::abs(held - 60) <= 1 || std::abs(held - 120) <= 1)
                    << kind << " held " << held;
                onSince = -1;
            }
        }
        ASSERT_GT(onAt.size(), 5u) << kind;
        // A gun's turn (1 or 2 s on, 2 or 3 s of rest) ends its cycle; the next gun comes 0.5 s into a check.
        for (std::size_t i = 1; i < onAt.size(); ++i)
            EXPECT_GE(onAt[i] - onAt[i - 1], 210 - 1) << kind;
        h.world().destroy(e);
        h.frames(1);
    }
}

// Tests the gun on its own, without an escort: switching the object on and off is all that
// controls it.
TEST_F(EscortShots, AGunFiresItsPooledBulletsTheWayItFacesWhileItIsOn) {
    h.world().content().addTemplate("Gun", R"({"name": "Gun", "active": false, "components": [
        {"component": "EnemyGun", "fields": {"bullet": "BulletEnemy_2", "interval": 0.25, "scale": [0.5, 0.5, 1]}}]})");
    engine::Object& gun = spawn("Gun", {1, 2, 0});
    gun.transform().setRotation(150);
    newlyOut("BulletEnemy_2");
    gun.setActive(true);  // the first shot at once
    // Read before any frame has run, so the shot must come from the activation itself and not from
    // a later update.
    auto first = newlyOut("BulletEnemy_2");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0]->transform().localScale().x, 0.5f, 1e-5);
    // A few frames of flight are needed before the bullet's displacement from the gun has a
    // direction to measure.
    h.frames(3);
    Vec2 flew = first[0]->transform().position().xy() - Vec2{1, 2};
    EXPECT_NEAR(engine::angleOfUp(flew), 150, 0.5f);
    auto at = timesOut("BulletEnemy_2", 2);
    ASSERT_GE(at.size(), 7u);
    // With first 0.25 and period 1, a gap of 0.5 from a missed shot still rounds to n = 0 and
    // fails, so this demands an even 0.25 s.
    expectGaps(at, 0.25, 1);
    gun.setActive(false);
    EXPECT_TRUE(timesOut("BulletEnemy_2", 1).empty());

    std::string e = refusal("BadGun", R"({"name": "BadGun", "components": [
        {"component": "EnemyGun", "fields": {"bullet": "Pebble"}}]})");
    EXPECT_NE(e.find("Pebble"), std::string::npos) << e;
}

// Plants a velocity before each frame and counts the frames in which the escort replaced it. (9,
// 9) is about 12.7 long, far beyond a speed of 2, so steering cannot produce it by chance.
TEST_F(Escorts, TheSmallEscortSteersEveryFrameTheOthersEveryPhysicsStep) {
    const char* flock = R"("speed": 2, "seekStrength": 0.5, "spawnPointChild": {"object": "Muzzle"})";
    engine::Object& mini = escort("TargetFollowing_ChildMini", flock, {2, 1, 0}, "", "shieldEnemy_29");
    engine::Object& plain = escort("TargetFollowing", flock, {-2, 1, 0});
    h.frames(1);
    int miniSteps = 0, plainSteps = 0;
    const Vec2 marker{9, 9};
    for (int f = 0; f < 60; ++f) {
        body(mini).velocity = marker;
        body(plain).velocity = marker;
        h.frames(1);
        miniSteps += body(mini).velocity != marker;
        plainSteps += body(plain).velocity != marker;
    }
    EXPECT_EQ(miniSteps, 60);
    // One second holds 60 frames but about 50 physics steps, so in roughly ten frames the marker
    // survives.
    EXPECT_NEAR(plainSteps, 50, 1);
}

// Each row leaves out one thing its kind requires, or shows a form that is accepted. An empty list
// is refused for guns but allowed for muzzles, and a null entry is refused in both.
TEST_F(Escorts, TemplatesMissingWhatTheirKindNeedsAreRefused) {
    struct Case {
        const char* kind;
        const char* fields;
        const char* components;
        const char* shieldField;
        const char* named;  // in the refusal; null: it loads
    } cases[] = {
        {"TargetFollowing_Enemy43", R"("guns": [])", "", "shieldEnemy", "guns"},
        {"TargetFollowing_Enemy48", R"("guns": [null])", "", "shieldEnemy", "guns"},
        {"TargetFollowing_Enemy48", R"("guns": [{"object": "GunA"}])", "", "shieldEnemy", nullptr},
        {"TargetFollowing_Enemy41", kMuzzles, "", "shieldEnemy", "_rotateObject"},
        {"TargetFollowing_Enemy42", kMuzzles, kRotate, "shieldEnemy", "anim"},
        {"TargetFollowing_Enemy36", kMuzzles, "", "shieldEnemy", "anim"},
        {"TargetFollowing_Enemy46", R"("spawnPointChild": [null])", "", "shieldEnemy", "spawnPointChild"},
        {"TargetFollowing_Enemy_37", R"("spawnPointChild": [])", "", "shieldEnemy", nullptr},
        {"TargetFollowing", "", "", "shieldEnemy", "spawnPointChild"},
        {"TargetFollowing", R"("spawnPointChild": {"object": "Muzzle"}, "isSpecial": true)", "",
         "shieldEnemy", "Animator"},
        {"TargetFollowing_ChildMini", R"("spawnPointChild": {"object": "Muzzle"})", "", "shieldEnemy_29",
         nullptr},
    };
    int i = 0;
    for (const Case& c : cases) {
        std::string name = "Kind" + std::to_string(++i);
        std::string e = refusal(name, escortJson(name, c.kind, c.fields, c.components, c.shieldField));
        // An empty text means that the template loaded. The `continue` also keeps the null `named`
        // away from the string search below, which cannot take one.
        if (!c.named) {
            EXPECT_EQ(e, "") << c.kind;
            continue;
        }
        // The refusal must name the template's file as well as the field or component, so that
        // someone editing the content can find the spot.
        EXPECT_NE(e.find("templates/" + name + ".json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.named), std::string::npos) << c.kind << ": " << e;
    }
    // Every kind refuses a missing shield object.
    std::string bare = R"({"name": "Bare", "components": [{"component": "Body"}, {"component": "Circle"},
        {"component": "TargetFollowing_Enemy46"}]})";
    std::string e = refusal("Bare", bare);
    EXPECT_NE(e.find("shieldEnemy"), std::string::npos) << e;
}

}  // namespace
