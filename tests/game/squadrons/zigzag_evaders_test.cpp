// The zig-zag evaders: the entry and what its end starts, their gentler evade steps on either side, 44's
// stretched volleys, the gun kinds' one gun at a time under each of their names, the cycles going on without
// a ship, the stand-still at frame time 0, a weave of width 0, removal below the view and refused templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/squadrons/EnemyZigZag/ZigZagEvader.h"
#include "tests/game/squadrons/vertical_stage_fixture.h"

namespace {

using engine::Vec3;
using game::ZigZagEvader;

// Plays zig-zag enemies made from small throwaway templates on the enemy stage and checks, frame
// by frame, what their public fields, children and bullets do. Most tests put the enemy back to a
// fixed spot after a frame, so that its own weaving and sinking cannot carry it to another side of
// the screen or out of view while its timing is measured. Starting height matters throughout: an
// enemy made at y 1 is already below the entry line and begins its routines at once, while one
// made at y 5 still has to fly in. The kinds listed here share the two-gun setup, and the tests on
// guns run through them one by one.
constexpr const char* kGunKinds[] = {"ZigZag_Enemy47", "ZigZag_Enemy48", "ZigZag_Enemy50_51"};

class Evaders : public test::VerticalStage {
protected:
    // The weave fields come first and a comma follows them, so `weave` must hold at least one
    // field and no trailing comma. The object names are children from enemyJson: M0 and M2 are
    // turned 170 and 190, which the volley test relies on.
    static std::string fieldsOf(const std::string& kind, const std::string& weave = R"("TotalChange": 0.2)") {
        std::string points = kind == "ZigZag_Enemy44"
                                 ? R"("pointSpawn_44": [{"object": "M0"}, {"object": "M2"}])"
                                 : R"("guns_47": [{"object": "GunA"}, {"object": "GunB"}])";
        return weave + ", " + points;
    }
    // Made without an animator. A given `weave` replaces the default one entirely, so a caller who
    // wants TotalChange has to name it again.
    engine::Object& evader(const std::string& kind, Vec3 at,
                           const std::string& weave = R"("TotalChange": 0.2)") {
        return enemy(kind, fieldsOf(kind, weave), at, false);
    }
    // One class answers for every ZigZag_ component name used here, so the same lookup serves all
    // kinds.
    static ZigZagEvader& ev(engine::Object& o) { return *o.getComponent<ZigZagEvader>(); }
    static float entryLine() { return viewY(ZigZagEvader::kEntryHeight); }
    // The extra frame lets the removal run its course before the next case makes its own enemy.
    void drop(engine::Object& e) {
        h.world().destroy(e);
        h.frames(1);
    }
};

TEST_F(Evaders, TheEntryEndsAtEightyFivePercentAndStartsBothRoutines) {
    // The first two start above the line and need many steps; the last starts below it, so its
    // first step must end the entry. In a view from -5 to 5 the line lies at -5 + 0.85 × 10 = 3.5,
    // and 1.5 units at 0.05 a step make 30 steps, with one more allowed.
    struct Case {
        const char* kind;
        float y;
        int maxSteps;  // physics steps until the entry ends
    } cases[] = {{"ZigZag_Enemy44", 5, 31}, {"ZigZag_Enemy48", 5, 31}, {"ZigZag_Enemy47", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " from " + std::to_string(c.y));
        engine::Object& e = evader(c.kind, {1, c.y, 0});
        EXPECT_FALSE(ev(e).canEvade);
        int steps = 0;
        // The cap of 100 turns an entry that does not end into a failed check below instead of a
        // hang.
        while (ev(e).canActiveCoroutine && steps < 100) {
            physicsStep();
            ++steps;
        }
        EXPECT_LE(steps, c.maxSteps);
        EXPECT_TRUE(ev(e).canEvade);
        EXPECT_TRUE(ev(e).isRoutineRunning("Evade"));
        EXPECT_TRUE(ev(e).isRoutineRunning("ShotsZigZag"));
        // Only for starts above the line: the enemy may overshoot it by one step of 0.05, no more.
        // The one from y 1 is below it from the start.
        if (c.y > entryLine()) {
            EXPECT_GT(e.transform().position().y, entryLine() - 0.05f - 1e-4f);
        }
        drop(e);
    }
}

TEST_F(Evaders, EvadeStepsAreGentlerAndFollowTheSideOfTheScreen) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        Vec3 at{2 * side, 1, 0};
        engine::Object& e = evader("ZigZag_Enemy44", at);
        struct Step {
            float change, posY;
        };
        std::vector<Step> steps;
        std::vector<int> frames;
        // The values before the first frame are the baseline, so the first difference seen is step
        // A.
        float change = ev(e).ChangeInPosition, posY = ev(e).posY;
        for (int f = 0; f < 12 * 60; ++f) {
            h.frames(1);
            e.transform().setPosition(at);  // on its side of the screen, whatever it drifts
            // Both fields are compared because posY alone can miss a step: B with n = 4 gives a +
            // 4 × 0.0025 = a + 0.01, exactly what C gives next. C's newly drawn ChangeInPosition
            // tells them apart.
            if (ev(e).ChangeInPosition != change || ev(e).posY != posY) {
                change = ev(e).ChangeInPosition;
                posY = ev(e).posY;
                steps.push_back({change, posY});
                frames.push_back(f);
            }
        }
        // Waits of at most 0.8 s leave room for about 15 steps in 12 s, so 10 is a cautious
        // minimum that still covers two full rounds of B to E.
        ASSERT_GE(steps.size(), 10u);
        EXPECT_LE(frames[0], 14);  // 0.2 s after the entry, which ends at once here
        for (std::size_t i = 1; i < frames.size(); ++i) {
            // The 0.02 s of slack is just over one frame, since a wait can only end on a frame.
            double wait = (frames[i] - frames[i - 1]) / 60.0;
            EXPECT_GE(wait, 0.4 - 0.02) << i;
            EXPECT_LE(wait, 0.8 + 0.02) << i;
        }
        float a = 0.005f;
        const float e6 = 1e-6f;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            std::size_t phase = i == 0 ? 0 : (i - 1) % 4 + 1;  // A, then B C D E B C D E ...
            // The base grows before E's own check, so E already uses the new value. The first E,
            // at i = 4, has a = 0.006 and must give posY between 0.016 and 0.021.
            if (phase == 4) a += 0.001f;
            if (phase == 0 || phase == 4) {  // A and E sink, whatever the side
                EXPECT_GE(s.change, 1.4f - e6) << i;
                EXPECT_LE(s.change, 2.4f + e6) << i;
                EXPECT_GE(s.posY, 0.01f + a - e6) << i;
                EXPECT_LE(s.posY, 0.015f + a + e6) << i;
            } else if (phase == 1) {  // B: a whole push n from 1 to 4
                // Solves posY = side × (a + 0.0025 n) for n: on the right side with a = 0.005, a
                // posY of 0.0125 gives n = 3.
                float n = (s.posY * side - a) / 0.0025f;
                // Dividing by 0.0025 magnifies rounding 400 times, hence a wider tolerance than
                // e6.
                EXPECT_NEAR(n, std::round(n), 1e-3) << i;
                EXPECT_GE(std::round(n), 1) << i;
                EXPECT_LE(std::round(n), 4) << i;
            } else if (phase == 2) {
                EXPECT_NEAR(s.posY, side * (a + 0.01f), e6) << i;
                EXPECT_GE(s.change, 1.4f - e6) << i;
                EXPECT_LE(s.change, 2.4f + e6) << i;
            } else {
                EXPECT_GE(s.posY * side, 0.015f + a - e6) << i;
                EXPECT_LE(s.posY * side, 0.025f + a + e6) << i;
            }
        }
        drop(e);
    }
}

TEST_F(Evaders, FortyFourFiresSixStretchedVolleysFromEveryPoint) {
    engine::Object& e = evader("ZigZag_Enemy44", {1, 1, 0});
    // The result is dropped on purpose, so that the loop starts counting from a fresh state.
    newlyOut("Bullet_Enemy_3");
    std::vector<int> volleys;
    int bursts = 0;
    for (int f = 0; f < 30 * 60 && bursts < 3; ++f) {
        h.frames(1);
        e.transform().setPosition(Vec3{1, 1, 0});
        auto out = newlyOut("Bullet_Enemy_3");
        if (out.empty()) continue;
        // Volleys within a burst are 9 frames apart, so a gap above 10 frames can only lie between
        // two bursts. A burst is thus checked when the next one begins.
        if (!volleys.empty() && f - volleys.back() > 10) {  // a burst ended: check it, start the next
            ASSERT_EQ(volleys.size(), 6u);
            ++bursts;
            volleys.clear();
        }
        // True for the very first volley only, as later bursts have raised the count.
        if (volleys.empty() && bursts == 0) {
            EXPECT_NEAR(f, 60, 2);  // 1 s after the entry's first step
        }
        volleys.push_back(f);
        // One bullet for each of M0 and M2, the two points that fieldsOf lists.
        ASSERT_EQ(out.size(), 2u);
        for (engine::Object* b : out) {
            EXPECT_NEAR(b->transform().localScale().x, 0.8f, 1e-5);
            EXPECT_NEAR(b->transform().localScale().y, 1.5f, 1e-5);
            float r = b->transform().rotation();  // as its point is turned
            EXPECT_TRUE(std::abs(r - 170) < 1e-3 || std::abs(r - 190) < 1e-3) << r;
        }
        EXPECT_TRUE(live("MuzzleEnemyRed").empty());
        for (std::size_t i = 1; i < volleys.size(); ++i)
            EXPECT_EQ(volleys[i] - volleys[i - 1], 9);  // 0.15 s apart
    }
    // Without this an enemy that does not fire would pass, because the checks above run only on
    // frames with new bullets.
    EXPECT_GE(bursts, 2);
}

TEST_F(Evaders, EachGunKindSwitchesOneGunOnForOneOrTwoSeconds) {
    for (const char* kind : kGunKinds) {
        SCOPED_TRACE(kind);
        // Still entering, so no attack yet: a gun a template left on is off from the start.
        engine::Object& e = evader(kind, {1, 5, 0});
        e.findChild("GunA")->setActive(true);
        h.frames(1);
        EXPECT_FALSE(on(e, "GunA"));
        EXPECT_FALSE(on(e, "GunB"));
        std::vector<double> spells;
        int onFrames = 0;
        for (int f = 0; f < 40 * 60; ++f) {
            h.frames(1);
            // The first time round this also moves the enemy from y 5 to below the entry line,
            // which lets its attack begin.
            e.transform().setPosition(Vec3{1, 1, 0});
            bool a = on(e, "GunA"), b = on(e, "GunB");
            ASSERT_FALSE(a && b);
            if (a || b) {
                // Frames with either gun on are counted together, and a spell is stored once both
                // are off, so one still running at the end is left out.
                ++onFrames;
            } else if (onFrames > 0) {
                spells.push_back(onFrames / 60.0);
                onFrames = 0;
            }
        }
        ASSERT_GE(spells.size(), 3u);
        // 0.03 s allows a spell to be one frame longer or shorter.
        for (double s : spells)
            EXPECT_TRUE(std::abs(s - 1) < 0.03 || std::abs(s - 2) < 0.03) << s;
        drop(e);
    }
}

TEST_F(Evaders, WithoutAShipInReachTheCyclesGoOnUnfired) {
    struct Case {
        const char* what;
        bool remove;  // the ship gone rather than its collider off
    } cases[] = {{"collider off", false}, {"no ship", true}};
    // Kept from before the ship is switched off, so that the same object can be brought back after
    // the case.
    engine::Object& player = ship();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.remove)
            player.setActive(false);
        else
            shipCollider(false);
        std::vector<engine::Object*> enemies;
        enemies.push_back(&evader("ZigZag_Enemy44", {-1, 1, 0}));
        for (const char* kind : kGunKinds)
            enemies.push_back(&evader(kind, {1, 1, 0}));
        for (int f = 0; f < 15 * 60; ++f) {
            h.frames(1);
            ASSERT_TRUE(live("Bullet_Enemy_3").empty());
            for (engine::Object* e : enemies) {
                // Only the height is pinned; sideways the enemies weave freely.
                e->transform().setPosition(Vec3{e->transform().position().x, 1, 0});
                if (e == enemies.front()) continue;  // 44's children are no guns of its
                ASSERT_FALSE(on(*e, "GunA") || on(*e, "GunB")) << e->name().str();
            }
        }
        // The attack routine must still be running after 15 s without a target, so that it can
        // fire again once a ship is back.
        for (engine::Object* e : enemies) {
            EXPECT_TRUE(ev(*e).isRoutineRunning("ShotsZigZag"));
            drop(*e);
        }
        // Both are restored whichever was taken away, so that each case starts from a whole ship.
        player.setActive(true);
        shipCollider(true);
    }
}

TEST_F(Evaders, AtFrameTimeZeroTheyStandStill) {
    engine::Object& e =
        evader("ZigZag_Enemy50_51", {1, 1, 0}, R"("TotalChange": 1, "ChangeInPosition": 1.2, "posY": 0.02)");
    h.frames(1);
    // Taken after one running frame, so the entry is over and the weave is what has to stand
    // still.
    Vec3 before = e.transform().position();
    h.time().setTimeScale(0);
    h.frames(30);
    EXPECT_EQ(e.transform().position(), before);
    h.time().setTimeScale(1);
    // Moving again shows that the frame time held it, not a weave that had stopped.
    h.frames(1);
    EXPECT_NE(e.transform().position(), before);
}

TEST_F(Evaders, AWeaveOfWidthZeroTwitchesAroundItsColumn) {
    engine::Object& e =
        evader("ZigZag_Enemy47", {1.5f, 1, 0}, R"("TotalChange": 0, "ChangeInPosition": 1.2)");
    for (int f = 0; f < 5 * 60; ++f) {
        h.frames(1);
        float x = e.transform().position().x;
        EXPECT_LE(std::abs(x - 1.5f), 2.4f / 60 + 1e-4f) << f;  // a frame's step at the fastest
        // x is left as it is, so a drift that added up over the 300 frames would break the limit;
        // only the sinking is undone.
        e.transform().setPosition(Vec3{x, 1, 0});
    }
}

TEST_F(Evaders, TheyGoThreeUnitsBelowTheView) {
    float line = viewY(0) - ZigZagEvader::kRemovalBelow;
    for (const char* kind : {"ZigZag_Enemy44", "ZigZag_Enemy48"}) {
        SCOPED_TRACE(kind);
        // It starts 0.1 above the removal line, so it has to live for a few frames first, which
        // the last check asks for.
        engine::Object& e = evader(kind, {1, line + 0.1f, 0}, R"("TotalChange": 0.2, "posY": 0.01)");
        // The reference turns false once the object is gone, so the loop can watch for the removal
        // without touching a dead object.
        engine::Ref<engine::Object> ref = &e;
        int frames = 0;
        while (ref && frames < 120) {
            EXPECT_GE(ref->transform().position().y, line - 0.05f);
            h.frames(1);
            ++frames;
        }
        EXPECT_FALSE(ref);
        EXPECT_GE(frames, 5);
    }
}

TEST_F(Evaders, TemplatesWithoutPointsOrGunsAreRefused) {
    // An empty list, a null entry and a missing field must all be refused, while a single gun is
    // enough.
    struct Case {
        const char* kind;
        const char* fields;
        const char* named;  // null: it loads
    } cases[] = {
        {"ZigZag_Enemy44", R"("pointSpawn_44": [])", "pointSpawn_44"},
        {"ZigZag_Enemy44", R"("pointSpawn_44": [null])", "pointSpawn_44"},
        {"ZigZag_Enemy47", R"("guns_47": [])", "guns_47"},
        {"ZigZag_Enemy48", R"("TotalChange": 1)", "guns_47"},
        {"ZigZag_Enemy50_51", R"("guns_47": [{"object": "GunA"}])", nullptr},
    };
    int i = 0;
    for (const Case& c : cases) {
        std::string name = "Bad" + std::to_string(++i);
        std::string e = refusal(name, enemyJson(name, c.kind, c.fields, false));
        if (!c.named) {
            EXPECT_EQ(e, "") << i;
            continue;
        }
        // The message has to name both the template's file and the field, so that whoever wrote
        // the template can find the mistake.
        EXPECT_NE(e.find("templates/" + name + ".json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.named), std::string::npos) << e;
    }
}

}  // namespace
