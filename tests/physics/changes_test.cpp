// A step places again only the colliders whose pose, shape, layer or flags changed, and keeps each collider's
// receivers until its object's components change: every such change must still reach the next step.
#include <cmath>

#include "engine/physics/queries.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

// A probe at the origin (a kinematic body, radius 0.5) and a static target (radius 0.6) on a parent, out of
// the probe's reach or on a layer that meets nothing; each change brings them together without writing the
// target's own position.
TEST_F(PhysicsTest, EveryChangeATargetDependsOnReachesTheNextStep) {
    struct Row {
        const char* what;
        Vec2 parentAt;
        float parentScale;
        Vec2 targetAt;  // in the parent
        Layer layer;
        std::function<void(Object& parent, Object& target)> change;
    };
    const Row rows[] = {
        {"the parent moved",
         {4, 0},
         1,
         {2, 0},
         Layer::Default,
         [](Object& p, Object&) {
             p.transform().setPosition(Vec3{-2, 0});
         }},
        {"the parent turned",
         {1, 0},
         1,
         {2, 0},
         Layer::Default,
         [](Object& p, Object&) { p.transform().setRotation(180); }},
        {"the parent grew",
         {-3, 0},
         0.5f,
         {2, 0},
         Layer::Default,
         [](Object& p, Object&) {
             p.transform().setLocalScale({1.5f, 1.5f, 1});
         }},
        {"taken from its parent, keeping its local pose",
         {5, 0},
         1,
         {0.5f, 0},
         Layer::Default,
         [](Object&, Object& t) { t.setParent(nullptr, false); }},
        {"a larger radius",
         {0, 0},
         1,
         {2, 0},
         Layer::Default,
         [](Object&, Object& t) { t.getComponent<CircleCollider>()->radius = 2.5f; }},
        {"an offset",
         {0, 0},
         1,
         {2, 0},
         Layer::Default,
         [](Object&, Object& t) {
             t.getComponent<CircleCollider>()->offset = {-2, 0};
         }},
        {"a layer that meets the probe",
         {0, 0},
         1,
         {0.5f, 0},
         Layer::UI,
         [](Object&, Object& t) { t.setLayer(Layer::Default); }},
    };
    for (const Row& row : rows) {
        clearScene();
        circle("Probe", {0, 0}, {.body = BodyKind::Kinematic});
        Object& parent = h.make("Parent");
        parent.transform().setPosition(Vec3(row.parentAt));
        parent.transform().setLocalScale({row.parentScale, row.parentScale, 1});
        Object& target = h.make("Target", &parent);
        target.setLayer(row.layer);
        target.transform().setLocalPosition(Vec3(row.targetAt));
        target.addComponent<CircleCollider>().radius = 0.6f;
        steps(2);
        EXPECT_TRUE(contacts.empty()) << row.what;
        row.change(parent, target);
        steps(1);
        EXPECT_EQ(count("Probe collision-enter Target"), 1) << row.what;
    }
}

TEST_F(PhysicsTest, ATriggerFlagOrABoxSizeSetAtRunTimeTakesEffectAtTheNextStep) {
    Object& rock = circle("Rock", {0.9f, 0});
    circle("Ship", {0, 0}, {.body = BodyKind::Kinematic});
    steps(1);
    EXPECT_EQ(count("Ship collision-enter Rock"), 1);
    rock.getComponent<CircleCollider>()->trigger = true;
    steps(1);
    EXPECT_EQ(count("Ship collision-exit Rock"), 1);
    EXPECT_EQ(count("Ship trigger-enter Rock"), 1);

    Object& wall = h.make("Wall");
    wall.transform().setPosition(Vec3{0, 3});
    auto& box = wall.addComponent<BoxCollider>();
    box.size = {1, 1};
    steps(1);
    EXPECT_EQ(count("Ship collision-enter Wall"), 0);
    box.size = {1, 5.5f};
    steps(1);
    EXPECT_EQ(count("Ship collision-enter Wall"), 1);
}

// Hears enters and exits only, never a stay.
class EnterExitOnly : public Component {
public:
    void onCollisionEnter(Collider& o) override { note("enter", o); }
    void onCollisionExit(Collider& o) override { note("exit", o); }
    void note(const char* e, Collider& o) {
        contacts.push_back(object().name().str() + " " + e + " " + o.object().name().str());
    }
};

// A pair that ends during the step's delivery, before its side heard anything: that side hears its enter, and
// the exit after it, even with no stay handler.
TEST_F(PhysicsTest, AReceiverWithoutAStayHandlerHearsTheExitOfAPairEndedInTheStep) {
    Object& gone = h.make("Gone");
    gone.setLayer(Layer::Enemy);
    gone.addComponent<CircleCollider>();
    Object& watcher = h.make("Watcher");
    watcher.setLayer(Layer::Enemy);
    watcher.transform().setPosition(Vec3{0.5f, 0});
    watcher.addComponent<CircleCollider>();
    watcher.addComponent<Body>().kind = BodyKind::Kinematic;
    watcher.addComponent<EnterExitOnly>();
    // Default pairs are met before Enemy pairs: the killer's enter comes first.
    Object& killer = circle("Killer", {10, 0}, {.body = BodyKind::Kinematic});
    circle("Bait", {10.5f, 0});
    killer.getComponent<ContactLog>()->react = [&gone](ContactLog&, const std::string& event) {
        if (event == "collision-enter") gone.getComponent<CircleCollider>()->setEnabled(false);
    };
    steps(1);
    Lines heard;
    for (const auto& l : contacts)
        if (l.rfind("Watcher ", 0) == 0) heard.push_back(l);
    EXPECT_EQ(heard, (Lines{"Watcher enter Gone", "Watcher exit Gone"}));
}

TEST_F(PhysicsTest, AComponentAddedWhileTouchingHearsFromTheNextStepAndADestroyedOneNeverAgain) {
    Object& ship = circle("Ship", {0, 0}, {.body = BodyKind::Kinematic});
    circle("Rock", {0.5f, 0});
    steps(1);
    ship.getComponent<ContactLog>()->setEnabled(false);
    contacts.clear();
    ship.addComponent<EnterExitOnly>();
    steps(1);
    EXPECT_TRUE(contacts == (Lines{"Rock collision-stay Ship"}));  // an enter it missed is not sent again

    h.world().destroy(*ship.getComponent<EnterExitOnly>());
    ship.getComponent<ContactLog>()->setEnabled(true);
    h.frames(1);
    contacts.clear();
    h.world().find("Rock")->transform().setPosition(Vec3{5, 0});
    steps(1);
    EXPECT_EQ(contacts, (Lines{"Ship collision-exit Rock", "Rock collision-exit Ship"}));
}

// A polygon whose point count keeps changing leaves its old points behind; once most of them are left-overs
// they are packed again, and every polygon keeps its own shape.
TEST_F(PhysicsTest, PolygonsChangingTheirPointCountKeepTheirShapes) {
    auto ngon = [](int n, float r, Vec2 at) {
        std::vector<Vec2> pts;
        for (int i = 0; i < n; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
            pts.push_back({at.x + r * std::cos(a), at.y + r * std::sin(a)});
        }
        return pts;
    };
    Object& still = h.make("Still");
    still.addComponent<PolygonCollider>().points = ngon(5, 1, {-4, 0});
    Object& shifting = h.make("Shifting");
    auto& poly = shifting.addComponent<PolygonCollider>();
    for (int i = 0; i < 400; ++i) {
        // Any of them holds a circle of half its corner radius: 1.4 from the centre is inside only when wide.
        const bool wide = i % 2 == 0;
        poly.points = ngon(3 + i % 7, wide ? 3 : 1, {4, 0});
        steps(1);
        ASSERT_EQ(overlapCircle({5.4f, 0}, 0.01f).size(), wide ? 1u : 0u) << i;
        ASSERT_EQ(overlapCircle({-4, 0}, 0.1f).size(), 1u) << i;
        ASSERT_EQ(overlapCircle({-2.5f, 0}, 0.1f).size(), 0u) << i;
    }
}

TEST_F(PhysicsTest, AnOverlapGoesOnWhileItsLayersTradeWhichOneWalksTheGrid) {
    // The smaller layer walks the other's grid: more enemies than shots turns the walk round, and fewer
    // turns it back, while the shot sits in the rock throughout.
    const Shape shot{.trigger = true, .body = BodyKind::Kinematic, .layer = Layer::Player};
    circle("Shot", {0, 0}, shot);
    for (int i = 0; i < 2; ++i)
        circle("Spare" + std::to_string(i), {-20.0f - 5.0f * static_cast<float>(i), 0}, shot);
    circle("Rock", {0.5f, 0}, {.layer = Layer::Enemy});
    steps(2);
    std::vector<Object*> crowd;
    for (int i = 0; i < 3; ++i)
        crowd.push_back(&circle("Crowd" + std::to_string(i), {20.0f + 5.0f * static_cast<float>(i), 0},
                                {.layer = Layer::Enemy}));
    steps(2);
    for (Object* o : crowd)
        h.world().destroy(*o);
    steps(2);
    EXPECT_EQ(count("Shot trigger-enter Rock"), 1);
    EXPECT_EQ(count("Rock trigger-enter Shot"), 1);
    EXPECT_EQ(count("Shot trigger-stay Rock"), 6);
    EXPECT_EQ(count("Shot trigger-exit Rock"), 0);
}

}  // namespace
}  // namespace physics_test
