// The builder: the square it draws with its values at creation, released at once and redrawn after a pause;
// its spray and barrage copies, edge-normal aim, slow frames and a build step of nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/Barrage/BulletBuilder.h"
#include "tests/game/barrage/barrage_fixture.h"

namespace {

using game::BulletBuilder;

// Builds figures of bullets and checks where, when and how they are placed and when they start to
// move. Each builder is spawned from its own generated template and fires the shared Shot bullet;
// run then steps the world and notes for each bullet the frame it appeared in and the frame it
// first left its place. The tests compare those frame numbers with the planned build time, wait
// and pause. They also index bullets by age, so they rely on the world listing them oldest first
// and on none being removed meanwhile.
class Builders : public test::BarrageTest {
protected:
    // A life and minimum life of 1000 s keep bullets from ageing out or leaving with the view, so
    // counts stay exact and the pointers used as map keys in Record stay valid.
    Builders() { addBullet("Shot", R"("life": 1000, "minLife": 1000)"); }

    BulletBuilder& builder(const std::string& fields = "") {
        // A counter in the name gives each builder its own template, even when a test makes
        // several.
        std::string name = "Builder" + std::to_string(++made_);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": "BulletBuilder", "fields": {"bullet": "Shot")" +
                                                  (fields.empty() ? "" : ", " + fields) + "}}]}");
        return component<BulletBuilder>(spawn(name));
    }
    // Runs frames, noting the frame (from 1) each bullet was made in and first moved in.
    struct Record {
        std::map<game::BulletComponent*, int> made, moved;
        std::map<game::BulletComponent*, engine::Vec3> at;
        int frame = 0;
    };
    void run(Record& r, int frames) {
        for (int i = 0; i < frames; ++i) {
            h.frames(1);
            const int f = ++r.frame;
            for (auto* b : bullets()) {
                engine::Vec3 p = b->object().transform().position();
                if (!r.made.count(b)) {
                    r.made[b] = f;
                    r.at[b] = p;
                } else if (!r.moved.count(b) && !(p == r.at[b])) {
                    r.moved[b] = f;
                }
            }
        }
    }

    int made_ = 0;
};

TEST_F(Builders, TheValuesAtCreationDrawASquareReleasedTogetherAndRedrawnFourSecondsLater) {
    builder();
    Record r;
    run(r, 30);
    auto made = bullets();
    // Ten steps of 0.03 s place 4 bullets each, so the figure is complete at about 0.3 s and 30
    // frames (0.5 s) cover it. The next figure is still far off.
    ASSERT_EQ(made.size(), 40u);
    const float corners[] = {45, 135, 225, 315};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(corners[k]);
        // Each edge has 10 bullets and starts on a corner, so bullets 0, 10, 20 and 30 stand on
        // the corners, 2 units from the centre.
        game::BulletComponent& first = *made[k * 10];
        const engine::Vec2 at = first.object().transform().position().xy();
        const engine::Vec2 corner = engine::upFromAngle(corners[k]) * 2;
        EXPECT_NEAR(at.x, corner.x, 1e-5f);
        EXPECT_NEAR(at.y, corner.y, 1e-5f);
        // The expected heading is the opposite direction, brought back below 360: corner 45 gives
        // 225, and corner 225 gives 405 - 360 = 45.
        EXPECT_NEAR(first.Angle(), corners[k] + 180 - (corners[k] > 180 ? 360 : 0), 1e-3f)
            << "aimed back at the centre";
        EXPECT_FLOAT_EQ(first.speed, 3);
    }
    int completed = 0;
    for (auto& [b, f] : r.made)
        completed = std::max(completed, f);
    run(r, 80);
    std::set<int> released;
    // Looking up with at() throws for a bullet that has not moved yet, so a missing release fails
    // the test instead of passing unseen. As the bullets were made over several frames, the later
    // ones must have waited less to start together.
    for (auto* b : made)
        released.insert(r.moved.at(b));
    ASSERT_EQ(released.size(), 1u) << "all 40 start in the same frame";
    // The figure's nominal 0.3 s build plus the second's wait, counted from the first frame.
    EXPECT_NEAR(*released.begin() * kDt, 0.3f + 1, 2 * kDt);
    EXPECT_EQ(bullets().size(), 40u);

    // This brings the total to 270 frames, or 4.5 s. The next figure is due at about 0.3 + 4 +
    // 0.03 = 4.33 s, so its first step falls inside the run.
    run(r, 240 - 80);
    std::vector<int> later;
    for (auto& [b, f] : r.made)
        if (f > completed) later.push_back(f);
    ASSERT_FALSE(later.empty());
    // The pause of 1 + 3 s, then the first build step of the next figure.
    EXPECT_NEAR((*std::min_element(later.begin(), later.end()) - completed) * kDt, 4 + 0.03f, 2 * kDt);
}

TEST_F(Builders, SprayCopiesStepAcrossTheSprayAngleAndAFullCircleHasNoDuplicate) {
    struct Case {
        float angle;
        int number;
        std::vector<float> offsets;
    };
    // An open spray has a copy at both ends, so 90 over 4 steps by 90 / 3 = 30. A full circle
    // either way divides by the number itself, 360 / 4 = 90, because a copy at 360 would lie on
    // the one at 0.
    const Case cases[] = {
        {360, 4, {0, 90, 180, 270}}, {90, 4, {0, 30, 60, 90}}, {-360, 4, {0, -90, -180, -270}}, {45, 1, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " over " << c.number);
        BulletBuilder& b = builder("\"sprayAngle\": " + std::to_string(c.angle) + ", \"sprayNumber\": " +
                                   std::to_string(c.number) + ", \"bulletNumberPerBuild\": 1");
        // Two frames (0.033 s) cover a single build step of 0.03 s. With one position per step,
        // the bullets present are just the copies of that position.
        h.frames(2);
        auto made = bullets();
        ASSERT_EQ(made.size(), c.offsets.size());
        const engine::Vec2 first = made[0]->object().transform().position().xy();
        for (std::size_t i = 0; i < made.size(); ++i) {
            const float sigma = c.offsets[i];
            EXPECT_NEAR(made[i]->Angle() - made[0]->Angle(), sigma, 1e-3f) << i;
            const engine::Vec2 at = made[i]->object().transform().position().xy();
            const engine::Vec2 expected = engine::rotate(first, sigma);
            EXPECT_NEAR(at.x, expected.x, 1e-4f) << i;
            EXPECT_NEAR(at.y, expected.y, 1e-4f) << i;
            EXPECT_NEAR(made[i]->object().transform().rotation(), made[i]->Angle() + sigma, 1e-3f)
                << "the sprite turns by the offset once more";
        }
        h.world().destroy(b.object());
        for (auto* m : made)
            h.world().destroy(m->object());
        h.frames(1);
    }
}

TEST_F(Builders, BarrageCopiesWidenSpeedUpAndWaitLongerAndEdgeNormalsAimAcross) {
    builder(R"("barrageNumber": 2, "nextRadiusDelta": 1, "speedVariation": 1, "waveInterval": 0.5,
               "useLineNormal": true, "bulletNumberPerBuild": 10)");
    h.frames(2);
    auto made = bullets();  // the first edge: corner 45 down to corner 135, each position in two copies
    ASSERT_EQ(made.size(), 20u);
    for (std::size_t i = 0; i < made.size(); i += 2) {
        // The whole copy is turned about the centre, so the position rotates by the same offset as
        // the heading.
        SCOPED_TRACE(i / 2);
        game::BulletComponent &inner = *made[i], &outer = *made[i + 1];
        const engine::Vec2 a = inner.object().transform().position().xy();
        const engine::Vec2 b = outer.object().transform().position().xy();
        EXPECT_NEAR(b.length() / a.length(), 3.0f / 2.0f, 1e-4f) << "radius 2, then 3";
        EXPECT_FLOAT_EQ(outer.speed, inner.speed + 1);
        EXPECT_FLOAT_EQ(outer.WaitTime(), inner.WaitTime() + 0.5f);
        for (auto* c : {&inner, &outer}) {
            // Comparing direction vectors instead of angles lets -90 and 270 both count as
            // pointing right.
            const engine::Vec2 d = engine::upFromAngle(c->Angle());
            EXPECT_NEAR(d.x, 1, 1e-4f) << "the left edge's inward normal";
            EXPECT_NEAR(d.y, 0, 1e-4f);
        }
    }
}

TEST_F(Builders, SlowFramesStretchTheFigureAndItsLastBulletsGoEarly) {
    builder(R"("waitTimeToActive": 0.1)");
    h.time().setTimeScale(3);  // frames of 0.05 s, longer than a build step
    Record r;
    run(r, 20);
    ASSERT_EQ(bullets().size(), 40u);
    int lastMade = 0;
    for (auto& [b, f] : r.made)
        lastMade = std::max(lastMade, f);
    // At most one step is built in a frame, however long the frame is, so 10 steps take 10 frames
    // of 0.05 s.
    EXPECT_EQ(lastMade, 10) << "one step a frame: 0.5 s where 0.3 s were planned";
    std::set<int> released;
    for (auto& [b, f] : r.moved)
        released.insert(f);
    EXPECT_GT(released.size(), 1u) << "no longer released together";
    // The release was planned for 0.3 + 0.1 = 0.4 s, which is about frame 8, while building goes
    // on to frame 10. Waits are not stretched with the figure.
    EXPECT_LE(*released.begin(), lastMade) << "the first go before the figure is complete";
}

TEST_F(Builders, ABuildStepOfNothingBuildsNothing) {
    BulletBuilder& b = builder(R"("bulletNumberPerBuild": 0)");
    // Five seconds would hold a whole default figure and its pause, so an empty world here shows
    // that steps of zero bullets neither advance the figure nor hang the frame.
    h.seconds(5);
    EXPECT_TRUE(bullets().empty());
    EXPECT_FALSE(b.betweenFigures()) << "no figure is ever completed";
    EXPECT_EQ(h.log().countAtLevel(engine::log::Level::Error), 0);
}

}  // namespace
