// The wave packs' emptiness test and the vertical pack: the ten patterns' placements and timings, the end
// check that destroys an empty pack, and bad indices and pattern names.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/enemies/EnemyController.h"
#include "game/mission/AllMembersDead.h"
#include "game/mission/PackPrefab_1.h"
#include "game/register.h"
#include "tests/support/harness.h"

using game::PackPrefab_1;

namespace {

// Each array has its own enemy, so a placement shows which array it came from. Every enemy has one part,
// "EBare" none. They stand still ("target"), with a speed a pattern may overwrite.
constexpr float kTemplateSpeed = 2;

// Builds the JSON of one enemy template. The part matters because AllMembersDead only counts
// members that have children, so an enemy without one never holds its pack. The speed written here
// must stay equal to kTemplateSpeed.
std::string enemy(const std::string& name, bool withPart = true) {
    std::string part = withPart ? R"(, "children": [{"name": "Part"}])" : "";
    return R"({"name": ")" + name + R"(", "tag": "Enemy", "components": [{"component": "EnemyController",
              "fields": {"type": "target", "speedEnemy": 2}}])" +
           part + "}";
}

constexpr float kMinX = -2.8125f, kMaxX = 2.8125f, kMaxY = 5;  // the default camera's view
// Most patterns place their enemies here, two units above the top edge of the view, at y = 7.
constexpr float kEntryY = kMaxY + 2;

// A test makes a pack, steps frames while the fixture notes each enemy as it appears, then
// compares names, places and frame numbers. Times are counted at 60 frames a second, so 0.5 s is
// 30 frames.
class VerticalPack : public ::testing::Test {
protected:
    // The name, frame and position are copies from the moment the enemy was first seen. The object
    // is a live reference that turns false once the enemy is destroyed.
    struct Spawned {
        std::string name;
        int frame;
        engine::Vec2 at;
        engine::Ref<engine::Object> object;
        // Reads the component as it is now, so call it only while the enemy still exists.
        float speed() const { return object->getComponent<game::EnemyController>()->speedEnemy; }
    };

    VerticalPack() {
        h.installEngine();
        game::registerClasses();
        auto& c = h.world().content();
        c.addScene("PackStage", R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
                                      "components": [{"component": "Camera"}]}]})");
        for (const char* n : {"E1", "E20", "E21", "E22", "E3", "E4", "E5"})
            c.addTemplate(n, enemy(n));
        c.addTemplate("EBare", enemy("EBare", false));
        c.addTemplate("Pack", pack(R"("enemies_1": ["E1"], "enemies_2": ["E20", "E21", "E22"],
                                      "enemies_3": ["E3"], "enemies_4": ["E4"], "enemies_5": ["E5"])"));
        // A constructor cannot use the ASSERT macros, because they return from the function, so a
        // failed load is only recorded here.
        EXPECT_TRUE(h.loadScene("PackStage"));
        // A fixed seed makes the random x positions and widths the same on every run.
        engine::random().reseed(7);
    }

    // The fields are pasted unchanged between the braces, so they must be valid JSON pairs
    // separated by commas.
    static std::string pack(const std::string& fields) {
        return R"({"name": "Pack", "components": [{"component": "PackPrefab_1", "fields": {)" + fields +
               "}}]}";
    }

    // A pack made as the mission script makes it: instantiated, then its four fields written.
    PackPrefab_1& make(const std::string& type, int num, float interval, int enemyType = 0,
                       const std::string& templ = "Pack") {
        engine::Object* o = h.world().instantiate(h.world().findTemplate(templ));
        // Kept as a reference that notices destruction, because a pack removes itself when it is
        // done. The reference returned by this method gives no such warning, so later checks go
        // through packNow.
        packObject = o;
        auto& p = *o->getComponent<PackPrefab_1>();
        p.type = type;
        p.enemyType = enemyType;
        p.numEnemies_1 = num;
        p.timeSpawnEnemy = interval;
        return p;
    }
    // Null once the pack has destroyed itself, or before one was made.
    PackPrefab_1* packNow() { return packObject ? packObject->getComponent<PackPrefab_1>() : nullptr; }

    // Steps frames, noting every enemy in the frame it appears.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            h.frames(1);
            for (engine::Object* o : h.world().objects()) {
                // Keeps only names starting with E, which every enemy template has. The pack, the
                // parts and the camera drop out here.
                if (o->name().str() == "Part" || o->name().str().rfind("E", 0) != 0) continue;
                // The insert fails for an enemy that was noted before. This set is not emptied
                // when a test clears its spawned list, so enemies left over from an earlier case
                // are not counted again.
                if (o->name().str() == "Main Camera" ||
                    !seen.insert({o->handleId().index, o->handleId().generation}).second)
                    continue;
                auto p = o->transform().position();
                spawned.push_back({o->name().str(), frame(), {p.x, p.y}, o});
            }
        }
    }
    // Steps until the pattern is through; the frame it was, or -1.
    int runToAllMemGen(int maxFrames = 60 * 60) {
        // Gives up after 3600 frames, which is one minute of game time. It also ends at -1 if the
        // pack goes before its pattern was seen to be through.
        for (int i = 0; i < maxFrames; ++i) {
            step();
            if (PackPrefab_1* p = packNow(); p && p->allMemGen) return frame();
        }
        return -1;
    }
    int frame() { return static_cast<int>(h.time().frameCount()); }
    // A member is a direct child of the pack. An enemy that is already destroyed is not one.
    bool isMember(const Spawned& s) { return s.object && s.object->parent() == packObject.get(); }
    // The spawns grouped by frame.
    std::map<int, std::vector<Spawned>> byFrame() {
        // The map sorts by frame, so walking it follows time, and enemies of one frame keep the
        // order in which they were noted. The row checks depend on both.
        std::map<int, std::vector<Spawned>> out;
        for (const auto& s : spawned)
            out[s.frame].push_back(s);
        return out;
    }

    test::Harness h;
    engine::Ref<engine::Object> packObject;
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;  // index and generation: slots are reused
    std::vector<Spawned> spawned;
};

// The function looks one level below the members: a child of the owner counts as alive only while
// it has children itself. Empty containers and enemies without parts therefore count as dead.
TEST(AllMembersDeadTest, OnlyAMemberWithChildrenHoldsTheOwner) {
    test::Harness h;
    struct Case {
        const char* what;
        std::function<void(test::Harness&, engine::Object&)> build;
        bool empty;
    };
    const Case cases[] = {
        {"no members", [](test::Harness&, engine::Object&) {}, true},
        {"empty containers",
         [](test::Harness& t, engine::Object& o) {
             t.make("Point_0", &o);
             t.make("Point_1", &o);
         },
         true},
        {"an empty container before one holding an enemy",
         [](test::Harness& t, engine::Object& o) {
             // The empty container comes first on purpose. A check that looked only at the first
             // member would call this owner empty.
             t.make("Point_0", &o);
             t.make("Enemy", &t.make("Point_1", &o));
         },
         false},
        {"an enemy with its parts",
         [](test::Harness& t, engine::Object& o) { t.make("Part", &t.make("Enemy", &o)); }, false},
        {"only grandchildren deeper down count through their parent",
         [](test::Harness& t, engine::Object& o) { t.make("Deep", &t.make("Part", &t.make("Enemy", &o))); },
         false},
    };
    for (const Case& c : cases) {
        // Each case gets its own owner in the shared world, so members made for earlier cases
        // cannot affect it.
        engine::Object& owner = h.make(std::string("Owner ") + c.what);
        c.build(h, owner);
        EXPECT_EQ(game::AllMembersDead(owner), c.empty) << c.what;
    }
}

TEST_F(VerticalPack, Type1IsOneColumnAtOneX) {
    make("Type_1", 4, 0.5f);
    int done = runToAllMemGen();
    ASSERT_EQ(spawned.size(), 4u);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        const Spawned& s = spawned[i];
        EXPECT_EQ(s.name, "E1");
        EXPECT_TRUE(isMember(s));
        EXPECT_FLOAT_EQ(s.at.x, spawned[0].at.x);
        EXPECT_FLOAT_EQ(s.at.y, kEntryY);
        // 0.5 s is 30 frames, so the four enemies come at f, f+30, f+60 and f+90.
        EXPECT_EQ(s.frame, spawned[0].frame + 30 * static_cast<int>(i)) << "one enemy per interval";
        EXPECT_FLOAT_EQ(s.speed(), kTemplateSpeed) << "the template's own";
    }
    // The column's x is random but stays at least one unit inside both edges, between -1.8125 and
    // 1.8125.
    EXPECT_GE(spawned[0].at.x, kMinX + 1);
    EXPECT_LE(spawned[0].at.x, kMaxX - 1);
    // The interval is also waited after the last enemy, so with the first one at f the pattern is
    // through at f+150.
    EXPECT_EQ(done, spawned[3].frame + 30 + 30) << "the last interval, then 0.5 s";
    PackPrefab_1& p = *packNow();
    EXPECT_FLOAT_EQ(p.minX, kMinX);
    EXPECT_FLOAT_EQ(p.maxX, kMaxX);
    EXPECT_FLOAT_EQ(p.maxY, kMaxY);
}

TEST_F(VerticalPack, Type2AndType10ScatterEachEnemy) {
    struct Case {
        const char* type;
        const char* enemy;
    };
    for (Case c : {Case{"Type_2", "E1"}, Case{"Type_10", "E5"}}) {
        spawned.clear();
        make(c.type, 6, 0.25f);
        int done = runToAllMemGen();
        ASSERT_EQ(spawned.size(), 6u) << c.type;
        // Unlike Type_1, which draws one x for the whole column, these patterns must give more
        // than one distinct value.
        std::set<float> xs;
        for (std::size_t i = 0; i < spawned.size(); ++i) {
            EXPECT_EQ(spawned[i].name, c.enemy);
            EXPECT_GE(spawned[i].at.x, kMinX + 1);
            EXPECT_LE(spawned[i].at.x, kMaxX - 1);
            EXPECT_FLOAT_EQ(spawned[i].at.y, kEntryY);
            EXPECT_EQ(spawned[i].frame, spawned[0].frame + 15 * static_cast<int>(i));
            EXPECT_FLOAT_EQ(spawned[i].speed(), kTemplateSpeed) << c.type;
            xs.insert(spawned[i].at.x);
        }
        EXPECT_GT(xs.size(), 1u) << c.type << ": each enemy draws its own x";
        EXPECT_EQ(done, spawned.back().frame + 15 + 60) << c.type << ": the last interval, then 1 s";
    }
}

TEST_F(VerticalPack, Type3RowsKeepOneWidthAndStartOneOrTwoInFromTheLeft) {
    make("Type_3", 4, 1);
    int done = runToAllMemGen();
    auto rows = byFrame();
    ASSERT_EQ(rows.size(), 4u);
    // The width of the first row is the measure for all the others. It is random between 2 and 5,
    // but drawn once and not again for each row.
    std::size_t width = rows.begin()->second.size();
    EXPECT_GE(width, 2u);
    EXPECT_LE(width, 5u);
    int previous = -1;
    for (const auto& [f, row] : rows) {
        ASSERT_EQ(row.size(), width) << "n is drawn once for the pack";
        // Distance of the row's first enemy from the left edge. A row of three that starts one
        // unit in stands at x = -1.8125, -0.8125 and 0.1875.
        float a = row[0].at.x - kMinX;
        EXPECT_TRUE(std::fabs(a - 1) < 1e-4f || std::fabs(a - 2) < 1e-4f) << a;
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_NEAR(row[i].at.x, row[0].at.x + static_cast<float>(i), 1e-4f);
            EXPECT_FLOAT_EQ(row[i].at.y, kEntryY);
            EXPECT_FLOAT_EQ(row[i].speed(), kTemplateSpeed);
        }
        // The first row has no earlier one to compare with, which is what -1 stands for.
        if (previous >= 0) {
            EXPECT_EQ(f, previous + 60);
        }
        previous = f;
    }
    EXPECT_EQ(done, previous + 60 + 180) << "the last interval, then 3 s";
}

TEST_F(VerticalPack, Type5And6AreDiagonalsThreeSecondsApart) {
    struct Case {
        const char* type;
        float slope;
        float speed;
    };
    // Both start at y = 10 on the left. Type_5 then climbs to the right (10, 11, 12) and Type_6
    // falls (10, 9, 8). Only Type_6 replaces the template's speed.
    for (Case c : {Case{"Type_5", 1, kTemplateSpeed}, Case{"Type_6", -1, 1.4f}}) {
        spawned.clear();
        // An interval of 0.1 s would put the rows 6 frames apart. The 180 checked below shows that
        // it is ignored.
        make(c.type, 2, 0.1f);  // the interval plays no part
        int done = runToAllMemGen();
        auto rows = byFrame();
        ASSERT_EQ(rows.size(), 2u) << c.type;
        std::size_t n = rows.begin()->second.size();
        EXPECT_GE(n, 3u);
        EXPECT_LE(n, 5u);
        for (const auto& [f, row] : rows) {
            ASSERT_EQ(row.size(), n) << c.type;
            float a = row[0].at.x - kMinX;
            EXPECT_TRUE(std::fabs(a - 1) < 1e-4f || std::fabs(a - 2) < 1e-4f) << a;
            for (std::size_t i = 0; i < n; ++i) {
                float fi = static_cast<float>(i);
                EXPECT_NEAR(row[i].at.x, row[0].at.x + fi, 1e-4f) << c.type;
                EXPECT_NEAR(row[i].at.y, kMaxY + 5 + c.slope * fi, 1e-4f) << c.type;
                EXPECT_FLOAT_EQ(row[i].speed(), c.speed) << c.type;
            }
        }
        EXPECT_EQ(std::next(rows.begin())->first, rows.begin()->first + 180) << c.type;
        // With the first diagonal at f, the second comes at f+180 and the pattern is through at
        // f+480.
        EXPECT_EQ(done, std::next(rows.begin())->first + 180 + 120) << c.type << ": 3 s, then 2 s";
    }
}

TEST_F(VerticalPack, Type7IsABlockInOneFrameFromTheColumnViewportWidth) {
    make("Type_7", 3, 0.8f);
    int done = runToAllMemGen();
    auto frames = byFrame();
    ASSERT_EQ(frames.size(), 1u) << "the whole block in one frame";
    PackPrefab_1& p = *packNow();
    // The count given to make becomes the number of rows here, while the number of columns is
    // drawn by the pack.
    EXPECT_EQ(p.numRig, 3);
    ASSERT_GE(p.numCol, 3);
    ASSERT_LE(p.numCol, 5);
    ASSERT_EQ(spawned.size(), static_cast<std::size_t>(p.numCol * 3));
    // The first column stands at 1/numCol of the view's width and the others follow one unit
    // apart. Three columns start a third of the way in, at x = -0.9375.
    float x0 =
        engine::render::mainView(h.world()).viewportToWorld({1.0f / static_cast<float>(p.numCol), 0}).x;
    for (int i = 0; i < p.numCol; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Spawned& s = spawned[static_cast<std::size_t>(i * 3 + j)];  // columns outer, rows inner
            EXPECT_EQ(s.name, "E3");
            EXPECT_NEAR(s.at.x, x0 + static_cast<float>(i), 1e-4f);
            EXPECT_NEAR(s.at.y, kEntryY + static_cast<float>(j), 1e-4f);
            EXPECT_FLOAT_EQ(s.speed(), spawned[0].speed()) << "one speed for the block";
        }
    }
    // The speed is drawn once between 0.6 and 0.7 and written over the template's 2.
    EXPECT_GE(spawned[0].speed(), 0.6f);
    EXPECT_LE(spawned[0].speed(), 0.7f);
    // There is no interval to wait for here: the 0.8 s passed in adds nothing, and the pattern
    // ends 2 s after the block.
    EXPECT_EQ(done, spawned[0].frame + 120);
}

TEST_F(VerticalPack, Type7WithFourColumnsStartsAtAQuarterOfTheView) {
    // The draws are the pack's own; try seeds until the block has four columns.
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
        engine::random().reseed(seed);
        spawned.clear();
        make("Type_7", 1, 0.8f);
        // One frame is enough, because the whole block appears in the first frame after the pack
        // is made.
        step();
        // Packs from rejected seeds stay in the world. Their enemies are already in the seen set,
        // so they do not reach the next seed's list.
        if (packNow()->numCol != 4) continue;
        float left = spawned[0].at.x;
        for (const Spawned& s : spawned)
            left = std::min(left, s.at.x);
        // A quarter of the 5.625 wide view from the left edge is x = -1.40625.
        EXPECT_NEAR(left, kMinX + 0.25f * (kMaxX - kMinX), 1e-4f);
        return;
    }
    FAIL() << "no seed gave four columns";
}

TEST_F(VerticalPack, Type8ArrowsRowByRowAQuarterSecondApart) {
    // Distance from the centre by row: the tip stands on the centre line and each later row is a
    // pair. Around a centre of 1.5 the third row stands at 0.45 and 2.55.
    const float halfWidths[] = {0, 0.45f, 1.05f, 1.65f};
    std::set<std::size_t> rowCounts;
    // The height of the arrow is random, so several seeds are run. The last check of this test
    // needs all three heights to come up among them.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::random().reseed(seed);
        spawned.clear();
        make("Type_8", 2, 0.5f);
        int done = runToAllMemGen();
        auto rows = byFrame();
        ASSERT_EQ(rows.size() % 2, 0u) << "two formations of equal height";
        std::size_t r = rows.size() / 2;
        ASSERT_GE(r, 2u);
        ASSERT_LE(r, 4u);
        rowCounts.insert(r);
        // Copied to a list so that row k of formation f can be found at f * r + k.
        std::vector<std::pair<int, std::vector<Spawned>>> list(rows.begin(), rows.end());
        for (std::size_t f = 0; f < 2; ++f) {
            // The first row is a single enemy, so its x is the centre of the whole formation. The
            // two formations may have different centres.
            float centre = list[f * r].second[0].at.x;
            EXPECT_TRUE(centre == 0 || centre == -1.5f || centre == 1.5f) << centre;
            for (std::size_t k = 0; k < r; ++k) {
                const auto& [when, row] = list[f * r + k];
                if (k > 0) {
                    EXPECT_EQ(when, list[f * r + k - 1].first + 15) << "rows 0.25 s apart";
                }
                ASSERT_EQ(row.size(), k == 0 ? 1u : 2u);
                EXPECT_NEAR(row[0].at.x, centre - halfWidths[k], 1e-4f) << "the left one first";
                if (k > 0) {
                    EXPECT_NEAR(row[1].at.x, centre + halfWidths[k], 1e-4f);
                }
                for (const Spawned& s : row) {
                    EXPECT_FLOAT_EQ(s.at.y, kEntryY);
                    EXPECT_FLOAT_EQ(s.speed(), kTemplateSpeed);
                }
            }
        }
        // After a formation's last row: 0.25 s, then the interval.
        EXPECT_EQ(list[r].first, list[r - 1].first + 15 + 30);
        EXPECT_EQ(done, list.back().first + 15 + 30 + 60) << "and 1 s after the last formation";
        std::size_t total = 0;
        for (const auto& [when, row] : list)
            total += row.size();
        // One enemy at the tip and three pairs make seven, so two formations make 14.
        if (r == 4) {
            EXPECT_EQ(total, 14u) << "seven enemies a formation";
        }
    }
    EXPECT_EQ(rowCounts.size(), 3u) << "2, 3 and 4 rows each came up";
}

TEST_F(VerticalPack, Type9IsPairsAtBothSides) {
    make("Type_9", 3, 0.5f);
    int done = runToAllMemGen();
    auto pairs = byFrame();
    ASSERT_EQ(pairs.size(), 3u);
    int previous = -1;
    for (const auto& [f, pair] : pairs) {
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_EQ(pair[0].name, "E4");
        // Each pair stands one unit inside the edges, at -1.8125 and 1.8125, with the left enemy
        // first.
        EXPECT_FLOAT_EQ(pair[0].at.x, kMinX + 1);
        EXPECT_FLOAT_EQ(pair[1].at.x, kMaxX - 1);
        EXPECT_FLOAT_EQ(pair[0].at.y, kEntryY);
        EXPECT_FLOAT_EQ(pair[1].at.y, kEntryY);
        EXPECT_FLOAT_EQ(pair[0].speed(), kTemplateSpeed);
        EXPECT_FLOAT_EQ(pair[1].speed(), kTemplateSpeed);
        if (previous >= 0) {
            EXPECT_EQ(f, previous + 30);
        }
        previous = f;
    }
    EXPECT_EQ(done, previous + 30 + 30);
}

TEST_F(VerticalPack, Type4SecondEnemyJoinsSixSecondsLater) {
    // An index of 99 would be logged as out of range in a pattern that used it. This one takes its
    // three enemies from enemies_2 by position.
    make("Type_4", 7, 0.8f, 99);  // neither the count nor the index is used
    step();
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].name, "E20");
    EXPECT_EQ(spawned[1].name, "E21");
    for (const Spawned& s : spawned) {
        EXPECT_FLOAT_EQ(s.at.x, 0);
        EXPECT_FLOAT_EQ(s.at.y, kEntryY);
        EXPECT_FLOAT_EQ(s.speed(), kTemplateSpeed);
    }
    EXPECT_TRUE(isMember(spawned[0]));
    EXPECT_FALSE(isMember(spawned[1])) << "flies alone at first";
    EXPECT_EQ(packNow()->numEnemiesSpecial, 3);
    // Stops one frame short of the 6 s: the pair came at frame f, this reaches f+359, and the join
    // is due at f+360.
    step(359);
    EXPECT_FALSE(isMember(spawned[1]));
    step();
    EXPECT_TRUE(isMember(spawned[1]));
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[2].name, "E22");
    EXPECT_TRUE(isMember(spawned[2]));
    EXPECT_EQ(spawned[2].frame, spawned[0].frame + 360);
    // The pattern is through 5 s after the third enemy, which is 300 frames.
    EXPECT_EQ(runToAllMemGen(), spawned[2].frame + 300);
}

TEST_F(VerticalPack, Type4SecondEnemyShotDownEarlyNeverJoins) {
    make("Type_4", 1, 0.8f);
    step();
    ASSERT_EQ(spawned.size(), 2u);
    // Destroyed during the 6 s wait, so the pack must notice that it is gone before taking it as a
    // child.
    h.world().destroy(*spawned[1].object);
    step(400);
    ASSERT_EQ(spawned.size(), 3u) << "the third comes anyway";
    // The first and the third enemy. The second has not been added.
    EXPECT_EQ(packObject->childCount(), 2);
}

TEST_F(VerticalPack, WithNoEnemiesThePatternWaitsItsFinalTimeAndThePackGoes) {
    struct Case {
        const char* type;
        int finalFrames;
    };
    // Type_4 is left out because it ignores the count and would spawn its enemies anyway.
    const Case cases[] = {{"Type_1", 30},  {"Type_2", 60}, {"Type_3", 180}, {"Type_5", 120}, {"Type_6", 120},
                          {"Type_7", 120}, {"Type_8", 60}, {"Type_9", 30},  {"Type_10", 60}};
    for (const Case& c : cases) {
        spawned.clear();
        make(c.type, 0, 0.8f);
        int made = frame();
        int done = runToAllMemGen();
        // With a count of zero no interval is waited either. Type_1 takes one frame to start and
        // 30 more to finish, so it ends at made + 31.
        EXPECT_EQ(done, made + 1 + c.finalFrames)
            << c.type << ": started the next frame, then the final wait";
        EXPECT_TRUE(spawned.empty()) << c.type;
        // 0.2 s is 12 frames. The pack must still be there after 11 and gone after 13, which
        // leaves one frame of slack on each side.
        step(11);
        EXPECT_TRUE(packObject) << c.type << ": destroyed 0.2 s after, not sooner";
        step(2);
        EXPECT_FALSE(packObject) << c.type;
    }
}

TEST_F(VerticalPack, DestroysItselfOnlyOnceThePatternIsThroughAndEmpty) {
    make("Type_1", 2, 1);
    step();
    ASSERT_EQ(spawned.size(), 1u);
    h.world().destroy(*spawned[0].object);
    // Half of the 1 s interval, so the second enemy has not come yet. The pack has no living
    // member now, but its pattern is not through, and it needs both to destroy itself.
    step(30);
    EXPECT_TRUE(packNow()->AllMembersDead()) << "shot down before the next one comes: empty for a while";
    EXPECT_TRUE(packObject);
    int done = runToAllMemGen();
    ASSERT_EQ(spawned.size(), 2u);
    // Ten times the 0.2 s delay, so only the living enemy can be what keeps the pack.
    step(120);
    EXPECT_TRUE(packObject) << "its last enemy still flies";
    h.world().destroy(*spawned[1].object);
    step(12);
    EXPECT_TRUE(packObject);
    step(2);
    EXPECT_FALSE(packObject) << "0.2 s after it was empty with its pattern through (frame " << done << ")";
}

TEST_F(VerticalPack, EnemiesWithoutPartsNeverHoldThePackAndGoWithIt) {
    h.world().content().addTemplate("BarePack", pack(R"("enemies_1": ["EBare"])"));
    make("Type_2", 3, 0.1f, 0, "BarePack");
    runToAllMemGen();
    ASSERT_EQ(spawned.size(), 3u);
    // These enemies have no children, so the pack counts as empty as soon as its pattern is
    // through and goes 0.2 s later, although all three still fly.
    step(13);
    EXPECT_FALSE(packObject);
    // They are children of the pack, so destroying it destroyed them too.
    for (const Spawned& s : spawned)
        EXPECT_FALSE(s.object);
}

TEST_F(VerticalPack, BadIndicesAndNamesAreLoggedAndEndOnlyThePattern) {
    // The lists left out here are empty. Such a pack still loads, and the error comes only when a
    // pattern reaches for an enemy it does not have.
    h.world().content().addTemplate("ShortPack", pack(R"("enemies_1": ["E1"])"));
    struct Case {
        const char* type;
        int enemyType;
        const char* templ;
        std::size_t spawnedBefore;
        const char* line;
    };
    // The last two cases show that type names must match exactly: a number past 10 and a small
    // first letter are both unknown.
    const Case cases[] = {
        {"Type_1", 5, "Pack", 0, "PackPrefab_1: enemies_1[5] is out of range (1 templates)"},
        {"Type_9", -1, "Pack", 0, "PackPrefab_1: enemies_4[-1] is out of range (1 templates)"},
        {"Type_7", 0, "ShortPack", 0, "PackPrefab_1: enemies_3[0] is out of range (0 templates)"},
        {"Type_4", 0, "ShortPack", 0, "PackPrefab_1: enemies_2[0] is out of range (0 templates)"},
        {"Type_11", 0, "Pack", 0, "PackPrefab_1: unknown type \"Type_11\", nothing spawned"},
        {"type_1", 0, "Pack", 0, "PackPrefab_1: unknown type \"type_1\", nothing spawned"},
    };
    for (const Case& c : cases) {
        spawned.clear();
        h.log().clear();
        make(c.type, 2, 0.1f, c.enemyType, c.templ);
        // Ten seconds, long enough for a second error to show if the pattern tried again, and for
        // the pack to go if it wrongly counted as through.
        step(600);
        EXPECT_EQ(spawned.size(), c.spawnedBefore) << c.type;
        EXPECT_EQ(h.log().countAtLevel(engine::log::Level::Error), 1) << c.type;
        EXPECT_EQ(h.log().count(c.line), 1) << c.type << " " << c.enemyType;
        ASSERT_TRUE(packObject) << c.type << ": never through, so never destroyed";
        EXPECT_FALSE(packNow()->allMemGen);
        EXPECT_TRUE(packNow()->AllMembersDead()) << "and holding up nothing";
        // The pack never finishes by itself, so it is removed by hand before the next case.
        h.world().destroy(*packObject);
    }
}

TEST_F(VerticalPack, Type4WithTwoOfItsThreeEnemiesSpawnsThoseAndStops) {
    make("Type_4", 1, 0.8f);
    // Shortened on the live pack, before its first frame, because a template with only two enemies
    // in this list is refused on loading.
    packNow()->enemies_2.pop_back();
    // Goes past frame 360, when the second enemy joins and the third one is looked up. The missing
    // third must not stop the join.
    step(400);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(h.log().count("PackPrefab_1: enemies_2[2] is out of range (2 templates)"), 1);
    EXPECT_TRUE(isMember(spawned[1])) << "the second still joined";
    EXPECT_FALSE(packNow()->allMemGen);
}

TEST_F(VerticalPack, TemplatesWithGapsOrTooFewSpecialEnemiesAreRefused) {
    struct Case {
        const char* fields;
        const char* reason;
    };
    // A gap in a list, a Type_4 list that is neither empty nor complete, and a type outside the
    // ten names. Each must be refused with its own reason.
    const Case cases[] = {
        {R"("enemies_1": ["E1", null])", "enemies_1[1] names no template"},
        {R"("enemies_2": ["E20", "E21"])", "enemies_2 needs the three enemies of Type_4"},
        {R"("type": "Type_0")", "type must be one of Type_1..Type_10"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A name of its own for each case, so a lookup cannot find a template from another case.
        std::string name = "Refused_" + std::to_string(i++);
        h.world().content().addTemplate(name, pack(c.fields));
        EXPECT_FALSE(h.world().findTemplate(name)) << c.fields;
        bool told = false;
        // The reason only has to be part of a logged line. The log is not cleared between cases,
        // which does no harm because the three reasons differ.
        for (const auto& line : h.log().texts())
            told = told || line.find(c.reason) != std::string::npos;
        EXPECT_TRUE(told) << c.reason;
    }
}

}  // namespace
