// Ray casts, line casts and circle overlaps.
#include <cmath>
#include <limits>

#include "engine/physics/queries.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    Object& box(const std::string& name, Vec2 at, Vec2 size, float rotation = 0,
                Layer layer = Layer::Default) {
        Object& o = h.make(name);
        o.setLayer(layer);
        o.transform().setPosition(Vec3(at));
        o.transform().setRotation(rotation);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    static std::string nameOf(const RayHit& hit) {
        return hit ? hit.collider->object().name().str() : "nothing";
    }
};

TEST_F(QueryTest, ARayCastReturnsTheClosestHitWithItsPointNormalAndDistance) {
    circle("Far", {0, 6}, {.radius = 1});
    box("Near", {0, 3}, {2, 1});
    circle("Behind", {0, -3});

    RayHit hit = rayCast({0, 0}, {0, 2}, 20);  // the direction need not be of unit length
    ASSERT_EQ(nameOf(hit), "Near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5);
    EXPECT_NEAR(hit.point.x, 0, 1e-5);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-5);
    EXPECT_NEAR(hit.normal.y, -1, 1e-5);
    EXPECT_EQ(hit.transform(), &h.world().find("Near")->transform());

    EXPECT_EQ(nameOf(rayCast({0, 0}, {0, 1}, 2.4f)), "nothing");  // short of the box
    EXPECT_EQ(nameOf(rayCast({0, 0}, {0, 0}, 20)), "nothing");    // no direction
}

TEST_F(QueryTest, NormalsPointOutOfTheShapeWhereTheRayEnters) {
    circle("Ball", {3, 0}, {.radius = 1});
    box("Diamond", {-3, 0}, {1, 1}, 45);
    RayHit ball = rayCast({3, 3}, {0, -1});
    EXPECT_NEAR(ball.normal.x, 0, 1e-5);
    EXPECT_NEAR(ball.normal.y, 1, 1e-5);
    EXPECT_NEAR(ball.distance, 2, 1e-5);

    RayHit diamond = rayCast({-3.2f, 3}, {0, -1});  // enters through the upper-left edge of the turned box
    ASSERT_EQ(nameOf(diamond), "Diamond");
    EXPECT_NEAR(diamond.normal.x, -std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(diamond.normal.y, std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(diamond.point.y, std::sqrt(0.5f) - 0.2f, 1e-4);
}

TEST_F(QueryTest, MasksPickTheLayersAndTheDefaultLeavesOutNoQuery) {
    box("Hidden", {0, 2}, {1, 1}, 0, Layer::NoQuery);
    box("Enemy", {0, 4}, {1, 1}, 0, Layer::Enemy);
    box("Wall", {0, 6}, {1, 1});
    struct Case {
        LayerMask mask;
        const char* hit;
    };
    const Case cases[] = {{kDefaultQueryMask, "Enemy"},
                          {kAllLayers, "Hidden"},
                          {layerMask({"Default"}), "Wall"},
                          {layerMask({"Player"}), "nothing"},
                          {layerMask({"Enemy", "Default"}), "Enemy"}};
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(rayCast({0, 0}, {0, 1}, 20, c.mask)), c.hit) << c.mask;
}

TEST_F(QueryTest, CastsIncludeTriggersAndSkipTheColliderTheyStartIn) {
    circle("Ship", {0, 0}, {.radius = 1});
    circle("Zone", {0, 5}, {.trigger = true});
    EXPECT_EQ(nameOf(rayCast({0, 0.5f}, {0, 1})), "Zone");
    EXPECT_EQ(nameOf(rayCast({0, -1}, {0, 1})), "Zone") << "an origin on the outline counts as inside";
    box("Hull", {5, 0}, {2, 2}, 30);
    EXPECT_EQ(nameOf(rayCast({5, 0}, {-1, 0})), "Ship");

    std::vector<RayHit> hits = lineCast({0, 0.5f}, {0, 10});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(nameOf(hits[0]), "Zone");
}

TEST_F(QueryTest, ALineCastReturnsEveryHitUpToItsEndNearestFirst) {
    circle("C", {0, 7});
    box("B", {0, 4}, {1, 1});
    circle("A", {0, 1});
    circle("Beyond", {0, 12});
    circle("Aside", {3, 4});
    std::vector<RayHit> hits = lineCast({0, -2}, {0, 10});
    std::vector<std::string> names;
    for (const auto& hit : hits)
        names.push_back(nameOf(hit));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-5);
    EXPECT_TRUE(lineCast({0, -2}, {0, -2}).empty());
}

TEST_F(QueryTest, ACircleOverlapFindsEveryColliderItTouchesTheOneAroundItsCentreIncluded) {
    circle("Self", {0, 0}, {.radius = 0.3f});
    circle("Touching", {1.5f, 0});                // 1 + 0.5: just touching
    box("Corner", {0.9f, 0.9f}, {0.5f, 0.5f});    // nearest corner 0.92 away
    box("NearMiss", {1.1f, 1.1f}, {0.5f, 0.5f});  // bounds overlap, the box is 1.2 away
    circle("Apart", {0, 2});
    circle("Enemy", {-0.5f, 0}, {.layer = Layer::Enemy});
    std::vector<std::string> found;
    for (Collider* c : overlapCircle({0, 0}, 1))
        found.push_back(c->object().name().str());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"Corner", "Enemy", "Self", "Touching"}));
    EXPECT_EQ(overlapCircle({0, 0}, 1, layerMask({"Enemy"})).size(), 1u);
}

TEST_F(QueryTest, QueriesSeeCollidersSwitchedOnThisFrameAndStaticOnesMovedSinceTheLastFrame) {
    circle("Old", {0, 5});
    h.frames(2);
    EXPECT_EQ(nameOf(rayCast({0, 0}, {0, 1})), "Old");
    circle("New", {0, 2});
    EXPECT_EQ(nameOf(rayCast({0, 0}, {0, 1})), "New");

    h.world().find("New")->transform().setPosition(Vec3{9, 9});
    h.frames(1);
    EXPECT_EQ(nameOf(rayCast({0, 0}, {0, 1})), "Old");
}

TEST_F(QueryTest, AStoredHitReadsAsEmptyOnceItsColliderIsDestroyed) {
    Object& rock = circle("Rock", {0, 3});
    RayHit hit = rayCast({0, 0}, {0, 1});
    ASSERT_TRUE(hit);
    h.world().destroy(rock);
    h.frames(1);
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.transform(), nullptr);
    EXPECT_EQ(nameOf(rayCast({0, 0}, {0, 1})), "nothing");
}

TEST_F(QueryTest, LargeAndFarAwayCollidersAreFoundToo) {
    // A wall far larger than a cell is kept out of the buckets; a far-away target makes the ray cross more
    // cells than it walks; both are tested directly.
    box("Wall", {0, 0}, {200, 1});
    circle("Ship", {5, 0.2f}, {.body = BodyKind::Kinematic});
    circle("Beacon", {5000, 10});
    steps(1);
    EXPECT_EQ(count("Ship collision-enter Wall"), 1);
    EXPECT_EQ(nameOf(rayCast({-50, 5}, {0, -1})), "Wall");
    EXPECT_EQ(nameOf(rayCast({0, 10}, {1, 0})), "Beacon");
    EXPECT_EQ(overlapCircle({-90, 0}, 0.1f).size(), 1u);
}

// Shapes are filed by one corner and found through the reach of the largest shape of their layer; large ones
// are kept apart. Every size must still be met at every edge, by contacts and by casts from each side. The
// probes' layer is the smaller one, so they are the ones that look for the target.
TEST_F(QueryTest, ShapesOfEverySizeAreMetAtEveryEdge) {
    for (float size : {0.1f, 1.0f, 1.9f, 3.0f, 12.0f}) {
        clearScene();
        const Vec2 c{0.3f, -0.2f};  // off the cell corners
        box("Target", c, {size, size}, 0, Layer::Enemy);
        for (int i = 0; i < 8; ++i)
            box("Filler", {40.0f + static_cast<float>(i), 40}, {0.2f, 0.2f}, 0, Layer::Enemy);
        const float in = size / 2 - 0.01f;  // just inside an edge
        int n = 0;
        for (Vec2 corner : {Vec2{-in, -in}, Vec2{in, -in}, Vec2{in, in}, Vec2{-in, in}})
            circle("Probe" + std::to_string(n++), c + corner,
                   {.radius = 0.005f, .body = BodyKind::Kinematic, .layer = Layer::Player});
        circle("Outside", c + Vec2{in + 0.1f, 0},
               {.radius = 0.005f, .body = BodyKind::Kinematic, .layer = Layer::Player});
        steps(1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(count("Probe" + std::to_string(i) + " collision-enter Target"), 1)
                << size << " corner " << i;
        EXPECT_EQ(count("Outside collision-enter Target"), 0) << size;
        EXPECT_EQ(overlapCircle(c + Vec2{in, in}, 0.001f, layerMask({"Enemy"})).size(), 1u) << size;

        struct Cast {
            Vec2 from, dir;
            float distance;
        };
        const float far = size + 5;
        const Cast casts[] = {{c + Vec2{-far, in}, {1, 0}, far - size / 2},
                              {c + Vec2{far, -in}, {-1, 0}, far - size / 2},
                              {c + Vec2{in, far}, {0, -1}, far - size / 2},
                              {c + Vec2{-in, -far}, {0, 1}, far - size / 2}};
        for (const auto& k : casts) {
            RayHit hit = rayCast(k.from, k.dir, 100, layerMask({"Enemy"}));
            EXPECT_EQ(nameOf(hit), "Target") << size << " from " << k.from.x << ", " << k.from.y;
            EXPECT_NEAR(hit.distance, k.distance, 1e-3) << size;
        }
    }
}

// A bucket's bounds are tested several at a time: crowds of any size in the cells under a ship are met whole,
// each shape once, and nothing past a bucket's end (the next bucket's shapes, the padding) is met with it.
TEST_F(QueryTest, EveryShapeOfACrowdedCellIsMetOnce) {
    const Vec2 cells[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int crowd : {1, 3, 4, 5, 7, 9, 14}) {
        clearScene();
        for (int i = 0; i < crowd; ++i)  // shape i in cell i % 4: crowds of different sizes side by side
            circle("Crowd" + std::to_string(i), cells[i % 4], {.radius = 0.05f, .layer = Layer::Player});
        for (int i = 0; i < 6; ++i)
            circle("Aside", {2.3f + static_cast<float>(i), 0.2f}, {.radius = 0.05f, .layer = Layer::Player});
        circle("Ship", {0.5f, 0.5f},
               {.radius = 0.6f, .trigger = true, .body = BodyKind::Kinematic, .layer = Layer::Enemy});
        steps(1);
        for (int i = 0; i < crowd; ++i)
            EXPECT_EQ(count("Ship trigger-enter Crowd" + std::to_string(i)), 1) << crowd << " shape " << i;
        EXPECT_EQ(count("Ship trigger-enter Aside"), 0) << crowd;
        EXPECT_EQ(overlapCircle({0.5f, 0.5f}, 0.6f, layerMask({"Player"})).size(),
                  static_cast<std::size_t>(crowd));
    }
}

// A position that is not a number, or is infinite, leaves the collider nowhere: it meets nothing and is
// found by nothing, and the others go on as before. One beyond the grid's last cell is placed there.
TEST_F(QueryTest, ACollidersPositionThatIsNotAFiniteNumberPlacesItNowhere) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        Vec2 at;
        bool placed;
    } rows[] = {{{std::nanf(""), 0}, false}, {{0, kInf}, false}, {{-kInf, 0}, false}, {{1e8f, 0}, true}};
    for (const auto& row : rows) {
        clearScene();
        circle("Lost", row.at, {.body = BodyKind::Kinematic});
        circle("Twin", row.at);
        circle("Shot", {0, 0}, {.body = BodyKind::Kinematic});
        circle("Rock", {0.5f, 0});
        steps(2);
        EXPECT_EQ(count("Shot collision-enter Rock"), 1) << row.at.x;
        EXPECT_EQ(count("Lost collision-enter Twin"), row.placed ? 1 : 0) << row.at.x;
        EXPECT_EQ(nameOf(rayCast({-5, 0}, {1, 0})), "Shot") << row.at.x;
        EXPECT_EQ(overlapCircle({0, 0}, 10).size(), 2u) << row.at.x;
        if (row.placed) {
            EXPECT_EQ(overlapCircle(row.at, 0.1f).size(), 2u);
        }
    }
}

}  // namespace
}  // namespace physics_test
