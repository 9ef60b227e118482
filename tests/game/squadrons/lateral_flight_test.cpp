// The lateral enemies' flight: the ten paths and the choice by name, the speeds before and after the first
// point, the orders of points, the arrival radius, and how each member holds its rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/squadrons/Enemy_Lateral/LateralPaths.h"
#include "tests/game/squadrons/lateral_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class LateralFlight : public test::LateralStage {};

TEST_F(LateralFlight, TheNameChoosesAPathItsCruiseSpeedAndOrderOnceAtStart) {
    struct Case {
        const char* typePath;
        std::size_t count;
        Vec2 first, last;
        float cruise;
        bool inOrder;
    } cases[] = {
        {"path_1", 6, {0.7f, 3.8f}, {1.5f, 2.0f}, 0.45f, true},
        {"path_2", 6, {-0.7f, 2.8f}, {-1.5f, 2.0f}, 0.45f, true},
        {"path_3", 5, {0, 3.8f}, {0, 1.5f}, 0.9f, true},
        {"path_4", 19, {-1.9f, 2.5f}, {1.0f, 2.0f}, 1.2f, false},
        {"path_5", 13, {-1.9f, 2.5f}, {-2.0f, 1.9f}, 1.2f, false},
        {"path_6", 5, {1.2f, 2.3f}, {1.5f, 2.3f}, 0.45f, true},
        {"path_7", 5, {-1.4f, 1.3f}, {-1.5f, 1.3f}, 0.45f, true},
        {"path_8", 13, {0, 2.4f}, {-1.5f, 1.5f}, 1.2f, false},
        {"path_9", 6, {0, 3.8f}, {0.9f, 2.0f}, 0.55f, false},
        {"path_10", 6, {-0.2f, 2.8f}, {-0.9f, 2.0f}, 0.55f, false},
        // Anything else is the template's own path, at 1.4 in order.
        {"Path_3", 2, {1, 1}, {2, 2}, 1.4f, true},
        {"path_3 ", 2, {1, 1}, {2, 2}, 1.4f, true},
        {"path_11", 2, {1, 1}, {2, 2}, 1.4f, true},
        {"", 2, {1, 1}, {2, 2}, 1.4f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typePath + "\"");
        engine::Object& e = lateral("Enemy_36_Lateral", R"("pathPoints_36": [[1, 1], [2, 2]])", {-3, 3, 0});
        EXPECT_EQ(core(e).path().size(), 5u) << "five points at the origin until it starts";
        core(e).typePath = c.typePath;  // as the wave pack writes it, before the first frame
        h.frames(1);
        core(e).typePath = "path_8";  // read once: too late now
        h.frames(1);
        auto path = core(e).path();
        ASSERT_EQ(path.size(), c.count);
        EXPECT_EQ(path.front(), c.first);
        EXPECT_EQ(path.back(), c.last);
        EXPECT_FLOAT_EQ(core(e).speedCurrent, c.cruise);
        EXPECT_EQ(core(e).otherPath, c.inOrder);
        EXPECT_TRUE(core(e).isPath);
        clear(e);
    }
    // path_5 is the loop of path_4 without its cut across the middle.
    auto p4 = game::builtInLateralPath(4).points, p5 = game::builtInLateralPath(5).points;
    EXPECT_TRUE(std::equal(p5.begin(), p5.end(), p4.begin()));
}

TEST_F(LateralFlight, TheFirstLegIsFlownAtTheTemplateSpeedTheRestAtTheCruiseSpeed) {
    engine::Object& e = lateral("Enemy_36_Lateral", R"("typePath": "path_1")", {-3, 3.8f, 0});
    auto& body = *e.getComponent<engine::Body>();
    h.frames(1);  // starts and takes its first step
    std::vector<float> steps;
    Vec3 last = e.transform().position();
    int arrivedAt = -1;
    for (int f = 1; f < 400 && (arrivedAt < 0 || f < arrivedAt + 60); ++f) {
        float speed = core(e).speed;
        h.frames(1);
        Vec3 p = e.transform().position();
        steps.push_back((p - last).length());
        last = p;
        if (arrivedAt < 0 && core(e).currentPointIndex == 1) arrivedAt = f;
        // The velocity read back from the body carries the heading: always speed × frame time long.
        EXPECT_NEAR(body.velocity.length(), speed / 60.0f, 1e-4) << f;
    }
    ASSERT_GT(arrivedAt, 0);
    // 3.7 units to (0.7, 3.8) at 2 a second, arriving 0.1 short (the body's own velocity drifts it a
    // little further each physics step).
    EXPECT_NEAR(arrivedAt, 3.6 / 2 * 60, 3);
    EXPECT_NEAR(steps[10], 2.0f / 60, 1e-3);
    EXPECT_NEAR(steps.back(), 0.45f / 60, 3e-4);
    EXPECT_FLOAT_EQ(core(e).speed, 0.45f);
    EXPECT_NEAR(e.transform().position().y, 3.8f, 0.3f) << "it keeps to its path";
}

TEST_F(LateralFlight, InOrderPathsWrapAndRandomPathsDrawAnyPoint) {
    // path_3 from its first point: (2.4, 3.8), (−2.4, 3.8), (0, 4.5), (0, 1.5), then (0, 3.8) again.
    engine::Object& e = lateral("Enemy_36_Lateral", R"("typePath": "path_3", "speed_36": 0.9)", {0, 3.8f, 0});
    std::vector<int> visits;
    std::vector<Vec2> where;
    int index = 0;
    for (int f = 0; f < 60 * 40 && visits.size() < 7; ++f) {
        h.frames(1);
        if (core(e).currentPointIndex != index) {
            index = core(e).currentPointIndex;
            visits.push_back(index);
            where.push_back(e.transform().position().xy());
        }
    }
    EXPECT_EQ(visits, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
    const Vec2 reached[] = {{0, 3.8f}, {2.4f, 3.8f}, {-2.4f, 3.8f}, {0, 4.5f}, {0, 1.5f}, {0, 3.8f}};
    for (std::size_t i = 0; i + 1 < where.size() && i < 6; ++i)
        EXPECT_LT(engine::distance(where[i], reached[i]), 0.1f) << i;
    clear(e);

    engine::Object& r = lateral("Enemy_36_Lateral", R"("typePath": "path_9", "pointsPathRange_36": 0.3)");
    std::set<int> drawn;
    for (int f = 0; f < 60 * 60; ++f) {
        h.frames(1);
        int i = core(r).currentPointIndex;
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 6);
        drawn.insert(i);
    }
    EXPECT_GE(drawn.size(), 4u);
}

TEST_F(LateralFlight, WithAnArrivalRadiusOfZeroItSettlesExactlyOnPointZero) {
    engine::Object& e = lateral(
        "Enemy_36_Lateral", R"("pathPoints_36": [[1, 2], [3, 3]], "pointsPathRange_36": 0, "speed_36": 3)",
        {-1, 1, 0.5f});
    h.seconds(5);
    EXPECT_EQ(e.transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(core(e).currentPointIndex, 0);
    EXPECT_FLOAT_EQ(core(e).speed, 3) << "never arrived, so never at the cruise speed";
}

TEST_F(LateralFlight, EachMemberHoldsItsRotationItsOwnWay) {
    struct Case {
        const char* member;
        bool upright;  // turned back to 0 by its step; else left as it was
    } cases[] = {{"Enemy_28_Lateral", true},    {"Enemy_36_Lateral", true},    {"Enemy_43_Lateral", true},
                 {"Enemy_37_Lateral", true},    {"Enemy_41_Lateral", true},    {"Enemy_42_Lateral", true},
                 {"Enemy_46_47_Lateral", true}, {"Enemy_48_49_Lateral", true}, {"Enemy_50_Lateral", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        engine::Object& e = lateral(c.member, "");
        h.frames(1);
        for (int i = 0; i < 3; ++i) {
            e.transform().setRotation(33);
            physicsStep();
            EXPECT_FLOAT_EQ(e.transform().rotation(), c.upright ? 0 : 33);
        }
        clear(e);
    }
}

TEST_F(LateralFlight, AnAttackFacesTheShipBelowRightOrLeftAndEndsUpright) {
    engine::Object& e = lateral("Enemy_36_Lateral", R"("shotChange": 100)");
    int guard = 0;
    while (!core(e).canAttak && guard++ < 60 * 5)
        h.frames(1);
    ASSERT_TRUE(core(e).canAttak);
    struct Case {
        const char* where;
        Vec3 ship;
        float rotation;
    } cases[] = {{"straight below", {0, -2, 0}, 0},
                 {"level to the right", {2, 0, 0}, 90},
                 {"level to the left", {-2, 0, 0}, 270}};
    for (const Case& c : cases) {
        ship().transform().setPosition(c.ship);
        h.frames(1);
        EXPECT_NEAR(std::fmod(e.transform().rotation() + 360, 360), c.rotation, 1e-3) << c.where;
    }
    ship().getComponent<engine::Collider>()->setEnabled(false);
    h.frames(1);
    EXPECT_FLOAT_EQ(e.transform().rotation(), 0) << "no facing a ship whose collider is off";
    ship().getComponent<engine::Collider>()->setEnabled(true);
    while (core(e).canAttak)
        h.frames(1);
    h.frames(1);  // the attack ended in the routines, after the frame step
    EXPECT_FLOAT_EQ(e.transform().rotation(), 0);
}

}  // namespace
