// The zig-zag movers: the entry to 85 % of the screen (also from below it, and held exactly on the line), the
// evade routine each kind starts, its drift steps and waits on either side, the three shot patterns, removal
// below the view, the frame-time-0 stand-still, and the point formation's five-step cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/AI/ZigZag.h"
#include "game/enemies/AI/ZigZagPointFormation.h"
#include "tests/game/enemy_stage_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::ZigZag;

// 85 % of a view from −5 to 5, as the enemy reckons it.
float entryLine() {
    // With the view from −5 to 5 this gives −5 + 0.85 × 10 = 3.5.
    return engine::render::mainView().viewportToWorld({0, 0.85f}).y;
}

class ZigZags : public test::EnemyStage {
protected:
    // The fields text goes unchanged between the braces of the ZigZag component, so it must be a
    // list of JSON members without a comma at either end, or empty. Without parts, both the
    // RotateObject and the Animator are left out. The animator knows two bools that differ only in
    // case, "shot" and "Shot", and the patterns below use one or the other.
    static std::string zigzagJson(const std::string& name, const std::string& fields, bool parts = true) {
        std::string extra =
            parts ? R"(, {"component": "RotateObject", "enabled": false, "fields": {"rotazioneSpeed": 10}},
            {"component": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "Fire"}, {"name": "Ring"}],
             "transitions": [{"from": "Idle", "to": "Fire", "when": ["shot"]}, {"from": "Fire", "to": "Idle", "when": ["!shot"]},
                             {"from": "Idle", "to": "Ring", "when": ["Shot"]}, {"from": "Ring", "to": "Idle", "when": ["!Shot"]}]}})"
                  : "";
        return R"({"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy", "components": [
            {"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": "Circle", "fields": {"radius": 0.3, "trigger": true}})" +
               extra + R"(, {"component": "ZigZag", "fields": {)" + fields + R"(}}],
            "children": [{"name": "P1", "position": [0, -0.4, 0], "rotation": 180},
                         {"name": "P2", "position": [0.3, -0.4, 0], "rotation": 180}, {"name": "Core"}]})";
    }
    // Each call registers its template under a new name, Z1, Z2 and so on, so that enemies with
    // different fields can be made within one test.
    engine::Object& zigzag(const std::string& fields, Vec3 at) {
        std::string name = "Z" + std::to_string(++made_);
        h.world().content().addTemplate(name, zigzagJson(name, fields));
        return spawn(name, at);
    }
    static ZigZag& zz(engine::Object& o) { return *o.getComponent<ZigZag>(); }
    int made_ = 0;
};

TEST_F(ZigZags, TheEntrySinksToEightyFivePercentThenStartsTheRoutinesOnce) {
    // From 5 down to the line at 3.5 is 1.5 units, thirty steps of 0.05, and the limit leaves one
    // more for the step that ends the entry. The other two start at or below the line, so their
    // entry has to end at the first step.
    struct Case {
        const char* what;
        float y;
        int maxSteps;  // physics steps to the end of the entry
    } cases[] = {{"from above", 5, 31}, {"held on the line", entryLine(), 1}, {"from below", 1, 1}};
    for (const Case& c : cases) {
        engine::Object& e = zigzag("", {1, c.y, 0});
        int steps = 0;
        // The flag stays set for as long as the entry lasts. The bound of 100 steps turns an entry
        // that never ends into a failure of the step limit.
        while (zz(e).canActiveCoroutine && steps < 100) {
            physicsStep();
            ++steps;
        }
        EXPECT_LE(steps, c.maxSteps) << c.what;
        EXPECT_TRUE(zz(e).canEvade) << c.what;
        EXPECT_FALSE(zz(e).exitInvoke) << c.what;
        EXPECT_TRUE(zz(e).isRoutineRunning("Evade")) << c.what;
        float y = e.transform().position().y;
        // An enemy that came from above may pass the line by less than one step of 0.05, with a
        // little room for rounding. One that began at or below it must not have been moved
        // vertically at all, hence the exact comparison.
        if (c.y > entryLine()) {
            EXPECT_LE(y, entryLine()) << c.what;
            EXPECT_GT(y, entryLine() - 0.05f - 1e-4f) << c.what;
        } else {
            EXPECT_FLOAT_EQ(y, c.y) << c.what;
        }
        h.world().destroy(e);
        h.frames(1);
    }
}

// With both flags set no evade routine runs, so the drift values stay as the template gives them.
// Later tests rely on that pair to measure the plain frame step with known numbers.
TEST_F(ZigZags, EachKindStartsItsOwnEvadeRoutine) {
    struct Case {
        const char* fields;
        const char* routine;  // null: none
    } cases[] = {{R"("miniZigZag": false)", "Evade"},
                 {R"("isEnemyMulti_Tile": true)", "Evade_Multi_Tile"},
                 {R"("miniZigZag": true)", "EvadeMini"},
                 {R"("miniZigZag": true, "isEnemyMulti_Tile": true)", nullptr}};
    for (const Case& c : cases) {
        engine::Object& e =
            zigzag(std::string(c.fields) + R"(, "ChangeInPosition": 0.5, "posY": 0.001)", {1, 2, 0});
        h.seconds(3);
        // All three routines are asked about in each case, so starting a second one beside the
        // right one fails too. A null routine makes the expected value false for each name.
        for (const char* r : {"Evade", "Evade_Multi_Tile", "EvadeMini"})
            EXPECT_EQ(zz(e).isRoutineRunning(r), c.routine && std::string(r) == c.routine)
                << c.fields << " " << r;
        if (!c.routine) {  // its designed values move it
            EXPECT_FLOAT_EQ(zz(e).ChangeInPosition, 0.5f);
            EXPECT_FLOAT_EQ(zz(e).posY, 0.001f);
            // Three seconds are 180 frames and one more is counted, so y ends near 2 − 0.181 =
            // 1.819. The tolerance is worth two frames of drift.
            EXPECT_NEAR(e.transform().position().y, 2 - 181 * 0.001f, 0.002f);
        }
        h.world().destroy(e);
        h.frames(1);
    }
}

// The drift values an evade routine sets, step by step, and the frames between steps.
struct Step {
    int frame;
    float change, posY;
};

class Evading : public ZigZags {
protected:
    // Held in place (so it stays on its side and on the screen) while the routine runs.
    std::vector<Step> record(const std::string& fields, Vec3 at, double seconds) {
        engine::Object& e = zigzag(fields + R"(, "TotalChange": 0.2)", at);
        last_ = &e;
        std::vector<Step> steps;
        float change = zz(e).ChangeInPosition, posY = zz(e).posY;
        for (int f = 0; f < seconds * 60; ++f) {
            h.frames(1);
            e.transform().setPosition(at);
            if (zz(e).ChangeInPosition != change || zz(e).posY != posY) {
                change = zz(e).ChangeInPosition;
                posY = zz(e).posY;
                steps.push_back({f, change, posY});
            }
        }
        return steps;
    }
    // The first step has no predecessor, so waits are measured from the second on. The margin of
    // 0.02 s is slightly more than one frame (0.0167 s), because steps are only seen on whole
    // frames.
    static void expectWaits(const std::vector<Step>& steps, double low, double high) {
        for (std::size_t i = 1; i < steps.size(); ++i) {
            double wait = (steps[i].frame - steps[i - 1].frame) / 60.0;
            EXPECT_GE(wait, low - 0.02) << "step " << i;
            EXPECT_LE(wait, high + 0.02) << "step " << i;
        }
    }
    engine::Object* last_ = nullptr;
};

TEST_F(Evading, EvadeStepsFollowTheSideOfTheScreen) {
    // Here a is the part of the drift that is added to each draw, growth is what it gains per
    // round, sinkHigh is the upper end of the sinking draw without a, and pushEnd is the exclusive
    // end of the whole-number push.
    struct Case {
        const char* fields;
        float a, growth, sinkHigh;
        int pushEnd;
    } kinds[] = {{R"("miniZigZag": false)", 0.01f, 0.001f, 0.02f, 6},
                 {R"("miniZigZag": true)", 0.005f, 0.0025f, 0.025f, 5}};
    for (const Case& k : kinds) {
        for (float side : {1.0f, -1.0f}) {
            // At y = 1 the enemy is already below the entry line, so the routine starts almost at
            // once. With waits of at most 0.8 s, twelve seconds give more than the ten steps asked
            // for, which is over two full rounds.
            auto steps = record(k.fields, {2 * side, 1, 0}, 12);
            ASSERT_GE(steps.size(), 10u);
            expectWaits(steps, 0.4, 0.8);
            float a = k.a;
            const float e = 1e-6f;
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const Step& s = steps[i];
                // Step 0 happens once, then four steps repeat: indices 1 to 4 map to phases 1 to
                // 4, and index 5 is phase 1 again.
                std::size_t phase = i == 0 ? 0 : (i - 1) % 4 + 1;  // A, then B C D E B C D E ...
                // The growth comes before the check, since step E already uses the larger value.
                // In the first kind a is 0.011 at index 4, so that step sinks by 0.026 to 0.031 a
                // frame.
                if (phase == 4) a += k.growth;
                if (phase == 0 || phase == 4) {  // A and E sink whatever the side
                    EXPECT_GE(s.change, 1.4f - e);
                    EXPECT_LE(s.change, 2.4f + e);
                    EXPECT_GE(s.posY, 0.015f + a - e) << i;
                    EXPECT_LE(s.posY, k.sinkHigh + a + e) << i;
                } else if (phase == 1) {  // B: a whole push n from 1 to pushEnd − 1
                    // Undoes side × (a + 0.0025 × n) to get n back. With a = 0.01, a drift of
                    // 0.0175 on the right, or −0.0175 on the left, gives n = 3. A positive posY
                    // sinks the enemy, so it sinks on the right and rises on the left.
                    float n = (s.posY * side - a) / 0.0025f;
                    EXPECT_NEAR(n, std::round(n), 1e-3) << i;
                    EXPECT_GE(std::round(n), 1);
                    EXPECT_LE(std::round(n), k.pushEnd - 1);
                } else if (phase == 2) {
                    EXPECT_NEAR(s.posY, side * (a + 0.01f), e) << i;
                } else {
                    // Multiplying by the side folds both halves of the screen into one range,
                    // 0.025 to 0.035 while a is 0.01.
                    EXPECT_GE(s.posY * side, 0.015f + a - e) << i;
                    EXPECT_LE(s.posY * side, 0.025f + a + e) << i;
                }
            }
            // The first step comes 0.2 s after the entry, which ends at the first physics step here.
            EXPECT_LE(steps[0].frame, 14);
            h.world().destroy(*last_);
            h.frames(1);
        }
    }
}

TEST_F(Evading, MultiTileStepsAreSlowAndFollowTheSideOnlyLow) {
    // Both heights are on the left, where a drift that follows the side is negative. Only the
    // height then decides whether the enemy rises. The view's 40 % mark is −5 + 0.4 × 10 = −1.
    for (float y : {1.0f, -3.5f}) {  // above and below 40 % of the screen (−1)
        auto steps = record(R"("isEnemyMulti_Tile": true)", {-2, y, 0}, 24);
        ASSERT_GE(steps.size(), 8u);
        expectWaits(steps, 1.4, 2.4);
        float a = 0.001f;
        const float e = 1e-6f;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            std::size_t phase = i == 0 ? 0 : (i - 1) % 4 + 1;
            float p = steps[i].posY;
            // The added part doubles in the first round, from 0.001 to 0.002, so it outweighs the
            // random share of 0.0001 to 0.0002.
            if (phase == 4) a += 0.001f;
            if (phase == 0 || phase == 4) {
                EXPECT_GE(p, 0.0001f + a - e);
                EXPECT_LE(p, 0.0002f + a + e);
            } else if (phase == 1) {
                // This step draws one of two fixed values and nothing in between, so a range check
                // would be too loose.
                EXPECT_TRUE(std::abs(p - (a + 0.0001f)) < e || std::abs(p - (a + 0.0002f)) < e) << p;
            } else if (phase == 2) {
                // Of the four repeating steps only the next one, phase 3, may change sign. In the
                // first round it lies between −0.003 and −0.0011 when low, and between 0.0011 and
                // 0.0012 when high.
                EXPECT_NEAR(p, a + 0.0001f, e);
            } else if (y < -1) {  // low on the left: it rises
                EXPECT_LE(p, -(0.0001f + a) + e);
                EXPECT_GE(p, -(0.002f + a) - e);
            } else {
                EXPECT_GE(p, 0.0001f + a - e);
                EXPECT_LE(p, 0.0002f + a + e);
            }
        }
    }
}

TEST_F(ZigZags, TheFrameStepWeavesAndDriftsButStandsStillAtFrameTimeZero) {
    engine::Object& e = zigzag(
        R"("ChangeInPosition": 1.2, "posY": 0.02, "isEnemyMulti_Tile": true, "miniZigZag": true)", {1, 1, 0});
    h.frames(1);
    Vec3 before = e.transform().position();
    // The sideways step is scaled by the frame time and would vanish by itself, but the sink is a
    // fixed amount per frame. It takes an explicit check in the enemy to keep it from dropping 0.2
    // in these ten frames.
    h.time().setTimeScale(0);
    h.frames(10);
    EXPECT_EQ(e.transform().position(), before);
    h.time().setTimeScale(1);
    h.frames(10);
    Vec3 after = e.transform().position();
    EXPECT_NEAR(before.y - after.y, 10 * 0.02f, 1e-4);  // per frame, not per second
    EXPECT_NEAR(std::abs(after.x - before.x), 10 * 1.2f / 60, 1e-4);
    // The weave turns at its bounds, which a mini enemy draws from 1 to 2 units: over 6 s it keeps to them
    // but for a frame's step, and reaches both.
    float half = zz(e).TotalChange;
    EXPECT_GE(half, 1);
    EXPECT_LE(half, 2);
    float low = 1, high = 1;
    for (int f = 0; f < 360; ++f) {
        h.frames(1);
        float x = e.transform().position().x;
        // Only the height is restored. Left alone, the enemy would sink 360 × 0.02 = 7.2 units in
        // this loop, while its x has to run on freely for the bounds to be seen.
        e.transform().setPosition(Vec3{x, 1, 0});
        // One frame moves it 1.2 / 60 = 0.02, so it may pass a bound by that much plus rounding
        // before it turns.
        EXPECT_LE(std::abs(x - 1), half + 0.021f);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    // Reaching both bounds takes at most three half-widths, 6 units when half is 2, and six
    // seconds at 1.2 cover 7.2.
    EXPECT_LT(low, 1 - half + 0.021f);
    EXPECT_GT(high, 1 + half - 0.021f);
}

TEST_F(ZigZags, ItGoesThreeUnitsBelowTheView) {
    engine::Object& e =
        zigzag(R"("posY": 0.01, "isEnemyMulti_Tile": true, "miniZigZag": true)", {1, -7.9f, 0});
    // The reference goes empty once the object is removed, which lets the loop watch for the
    // removal without touching a dead object.
    engine::Ref<engine::Object> ref = &e;
    int frames = 0;
    while (ref && frames < 120) {
        // The view ends at −5, so the limit is −8. From −7.9 at 0.01 a frame that is about ten
        // frames, hence the lower bound of 9 after the loop.
        EXPECT_GE(ref->transform().position().y, -8.05f);
        h.frames(1);
        ++frames;
    }
    EXPECT_FALSE(ref);
    EXPECT_GE(frames, 9);
}

TEST_F(ZigZags, VolleysOfThirtyFourAndSpikes) {
    struct Case {
        const char* fields;
        const char* bullet;
        const char* flash;
        int volleys;
        float bulletScale;  // 0: the pool's own
    } cases[] = {
        {R"("isEnemy_34_ZigZag": true)", "Bullet_Enemy_3", "MuzzleEnemyRed", 10, 0},
        {R"("isEnemy_Spike_ZigZag": true)", "SpikeBullet_1", "MuzzlePlayer_0", 8, 0},
        {R"("isEnemy_Spike_ZigZag": true, "miniZigZag": true)", "SpikeBullet_1", "MuzzlePlayer_0", 8, 0.35f},
    };
    for (const Case& c : cases) {
        engine::Object& e =
            zigzag(std::string(c.fields) +
                       R"(, "pointSpawn_34": [{"object": "P1"}, {"object": "P2"}], "TotalChange": 0.2)",
                   {1, 1, 0});
        auto* spin = e.getComponent<game::RotateObject>();
        // The result is dropped on purpose: it uses up the bullets that are already out, such as
        // those of the case before with the same bullet, so that only this enemy's volleys are
        // counted.
        newlyOut(c.bullet);
        std::vector<int> volleys;
        for (int f = 0; f < 20 * 60 && volleys.size() < static_cast<std::size_t>(c.volleys); ++f) {
            h.frames(1);
            e.transform().setPosition(Vec3{1, 1, 0});
            auto out = newlyOut(c.bullet);
            if (out.empty()) continue;
            // Volleys of one burst are 9 frames apart, so a gap of more than 10 can only lie
            // between two bursts, and a partly counted burst is not joined to the next.
            if (!volleys.empty() && f - volleys.back() > 10) volleys.clear();  // a later burst: start again
            volleys.push_back(f);
            // One bullet and one flash are expected for each of the two points P1 and P2.
            ASSERT_EQ(out.size(), 2u);
            EXPECT_EQ(live(c.flash).size(), 2u) << c.fields;
            if (c.bulletScale > 0) {
                EXPECT_NEAR(out[0]->transform().localScale().x, c.bulletScale, 1e-5);
            }
            EXPECT_TRUE(spin->enabled()) << c.fields;
        }
        ASSERT_EQ(volleys.size(), static_cast<std::size_t>(c.volleys)) << c.fields;
        for (std::size_t i = 1; i < volleys.size(); ++i)
            EXPECT_EQ(volleys[i] - volleys[i - 1], 9) << c.fields;  // 0.15 s apart
        // The search is in the case's own fields, not in the text appended for the spawn, which
        // contains "34" for all cases. Only the first case gets here.
        if (std::string(c.fields).find("34") != std::string::npos) {
            EXPECT_TRUE(e.getComponent<engine::render::Animator>()->boolParameter("shot"));
            h.seconds(0.7);  // the cycle ends: the spinner off, upright, the bool down
            EXPECT_FALSE(spin->enabled());
            EXPECT_FLOAT_EQ(e.transform().rotation(), 0);
            EXPECT_FALSE(e.getComponent<engine::render::Animator>()->boolParameter("shot"));
        }
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(ZigZags, WithoutAShipToShootTheVolleysKeepCyclingUnfired) {
    // The ship stays in the scene and only its collider goes, which is enough for the enemy to
    // find nothing to shoot at.
    ship().getComponent<engine::Collider>()->setEnabled(false);
    engine::Object& e = zigzag(
        R"("isEnemy_34_ZigZag": true, "isEnemy_Spike_ZigZag": true, "pointSpawn_34": [{"object": "P1"}])",
        {1, 1, 0});
    // Twenty seconds is as long as the volley test above allows for a whole burst. Checking each
    // frame also catches a bullet that is out only briefly.
    for (int f = 0; f < 20 * 60; ++f) {
        h.frames(1);
        e.transform().setPosition(Vec3{1, 1, 0});
        ASSERT_TRUE(live("Bullet_Enemy_3").empty());
        ASSERT_TRUE(live("SpikeBullet_1").empty());
    }
    // The routines have to be alive still: finding no target skips the shots but must not end the
    // cycle.
    EXPECT_TRUE(zz(e).isRoutineRunning("ShotsZigZag34"));
    EXPECT_TRUE(zz(e).isRoutineRunning("ShotsZigZagSpike"));
}

TEST_F(ZigZags, TheRingsOfTwentySeven) {
    bool fired = false;
    // The seeds are fixed, so a run is repeatable. At one chance in ten of holding fire, four
    // tries in a row without rings would be 1 in 10,000 for random seeds.
    for (std::uint64_t seed = 1; seed <= 4 && !fired; ++seed) {
        engine::random().reseed(seed);
        engine::Object& e = zigzag(
            R"("isEnemy_27_ZigZag": true, "pointSpawn_Enemy27": {"object": "Core"}, "TotalChange": 0.2)",
            {1, 1, 0});
        auto* anim = e.getComponent<engine::render::Animator>();
        newlyOut("BossBullet_2");
        std::vector<int> rings;
        int shotOn = -1;
        // Six seconds are 360 frames. The expected times below end at about 180 + 66 + 54 = 300,
        // so a full set of rings fits.
        for (int f = 0; f < 6 * 60; ++f) {
            h.frames(1);
            e.transform().setPosition(Vec3{1, 1, 0});  // held up on the screen, away from the ship
            if (shotOn < 0 && anim->boolParameter("Shot")) shotOn = f;
            auto out = newlyOut("BossBullet_2");
            if (out.empty()) continue;
            rings.push_back(f);
            ASSERT_EQ(out.size(), 25u);
            EXPECT_EQ(live("MuzzleEnemyBlue").size(), 1u);
            for (std::size_t i = 0; i < out.size(); ++i) {
                // The 25 bullets are spread over 25 × 14.4 = 360 degrees. Sine on x and cosine on
                // y make angle 0 point up and turn clockwise: bullet 5, at 72 degrees, flies at
                // about (5.71, 1.85). The comparison by index also needs the bullets in the order
                // they were fired.
                float a = static_cast<float>(i) * 14.4f * engine::kDegToRad;  // clockwise from up
                Vec2 v = out[i]->getComponent<engine::Body>()->velocity;
                EXPECT_NEAR(v.x, 6 * std::sin(a), 1e-3) << i;
                EXPECT_NEAR(v.y, 6 * std::cos(a), 1e-3) << i;
                EXPECT_NEAR(out[i]->transform().localScale().x, 0.6f, 1e-5);
                // The whole ring leaves from one point in one frame, so the positions are compared
                // exactly.
                EXPECT_EQ(out[i]->transform().position().xy(), out[0]->transform().position().xy());
            }
            EXPECT_LT(engine::distance(out[0]->transform().position().xy(), e.transform().position().xy()),
                      0.2f);
        }
        if (rings.empty()) {  // the one chance in ten: it waits 3 to 5 s and tries again
            h.world().destroy(e);
            h.frames(1);
            continue;
        }
        fired = true;
        ASSERT_EQ(rings.size(), 10u);
        EXPECT_NEAR(shotOn, 3 * 60, 2);           // 3 s after the entry (its first physics step)
        EXPECT_NEAR(rings[0] - shotOn, 66, 2);    // 1 s and 0.1 s
        EXPECT_NEAR(rings[9] - rings[0], 54, 2);  // 0.1 s apart
    }
    EXPECT_TRUE(fired);
}

TEST_F(ZigZags, PatternsMissingTheirPartsAreRefused) {
    // The last field is the word the refusal must contain, or null when the template has to be
    // accepted. RotateObject and Animator are left out together, so the word also tells which of
    // them the pattern asks for. The final pair differs only in the parts, which ties the refusal
    // to them.
    struct Case {
        const char* fields;
        bool parts;
        const char* named;
    } cases[] = {
        {R"("isEnemy_27_ZigZag": true)", true, "pointSpawn_Enemy27"},
        {R"("isEnemy_27_ZigZag": true, "pointSpawn_Enemy27": {"object": "Core"})", false, "Animator"},
        {R"("isEnemy_34_ZigZag": true, "pointSpawn_34": [])", true, "pointSpawn_34"},
        {R"("isEnemy_Spike_ZigZag": true, "pointSpawn_34": [null])", true, "pointSpawn_34"},
        {R"("isEnemy_Spike_ZigZag": true, "pointSpawn_34": [{"object": "P1"}])", false, "RotateObject"},
        {R"("isEnemy_Spike_ZigZag": true, "pointSpawn_34": [{"object": "P1"}])", true, nullptr},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A name per case gives each template its own file name, which the message is then
        // searched for.
        std::string name = "Bad" + std::to_string(++i);
        std::string e = refusal(name, zigzagJson(name, c.fields, c.parts));
        if (!c.named) {
            EXPECT_EQ(e, "");
            continue;
        }
        EXPECT_NE(e.find("templates/" + name + ".json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.named), std::string::npos) << e;
    }
}

class PointFormation : public test::EnemyStage {
protected:
    // The extra text follows the last member directly, so it has to begin with a comma or be
    // empty.
    engine::Object& point(Vec3 at, const char* extra = "") {
        std::string name = "Point" + std::to_string(++made_);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": "ZigZagPointFormation", "fields": {"TotalChange": 0.4, "RangeChangeInPos": [1, 2])" +
                                                  std::string(extra) + "}}]}");
        return spawn(name, at);
    }
    int made_ = 0;
};

TEST_F(PointFormation, MovePointRunsItsFiveSteps) {
    engine::Object& o = point({-1.5f, 0, 0});  // on the left: the signed steps rise
    auto& p = *o.getComponent<game::ZigZagPointFormation>();
    std::vector<Step> steps;
    float change = p.ChangeInPosition, posY = p.posY;
    // After the first second, steps come at most 2.4 s apart, so 25 s hold at least ten of them,
    // two full cycles of five.
    for (int f = 0; f < 25 * 60; ++f) {
        h.frames(1);
        // Both values are compared because the second step of a cycle keeps the speed and changes
        // the drift alone.
        if (p.ChangeInPosition != change || p.posY != posY) {
            change = p.ChangeInPosition;
            posY = p.posY;
            steps.push_back({f, change, posY});
        }
    }
    ASSERT_GE(steps.size(), 10u);
    EXPECT_NEAR(steps[0].frame, 60, 1);  // after its first second
    const float e = 1e-6f;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (i > 0) {
            double wait = (s.frame - steps[i - 1].frame) / 60.0;
            EXPECT_GE(wait, 1.2 - 0.02);
            EXPECT_LE(wait, 2.4 + 0.02);
        }
        EXPECT_GE(s.change, 1 - e);
        EXPECT_LE(s.change, 2 + e);
        switch (i % 5) {
            case 0:
                EXPECT_FLOAT_EQ(s.posY, 0.006f);
                break;
            case 1: {
                // The sign is turned because the point is on the left, where this step rises: a
                // posY of −0.009 gives n = 3.
                float n = -s.posY / 0.003f;
                EXPECT_NEAR(n, std::round(n), 1e-3);
                EXPECT_GE(std::round(n), 1);
                EXPECT_LE(std::round(n), 5);
                EXPECT_EQ(s.change, steps[i - 1].change) << "the speed is kept";
                break;
            }
            case 3:
                EXPECT_FLOAT_EQ(s.posY, -0.003f);
                break;
            // Covers the third and fifth steps, which only move sideways.
            default:
                EXPECT_FLOAT_EQ(s.posY, 0);
        }
    }
}

TEST_F(PointFormation, ItStepsSidewaysByThePhysicsStepEveryFrameAndNotAtFrameTimeZero) {
    engine::Object& o = point({1.5f, 0, 0}, R"(, "ChangeInPosition": 2, "posY": 0.01)");
    h.frames(1);
    Vec3 before = o.transform().position();
    // Neither the sideways step nor the sink depends on the frame time, so both would go on in a
    // frozen game unless the component checks for it.
    h.time().setTimeScale(0);
    h.frames(10);
    EXPECT_EQ(o.transform().position(), before);
    h.time().setTimeScale(1);
    h.frames(10);
    Vec3 after = o.transform().position();
    // The step uses the physics step of 0.02 s instead of the frame's 1/60 s: 10 × 0.2 × 2 × 0.02
    // = 0.08. The frames that run here stay well under the first second, so the template's values
    // are still in force.
    EXPECT_NEAR(std::abs(after.x - before.x), 10 * 0.2f * 2 * 0.02f, 1e-4);
    EXPECT_NEAR(before.y - after.y, 10 * 0.01f, 1e-4);
}

}  // namespace
