// Bodies: motion by velocity, gravity, forces and impulses; colliders finding their body.
#include <cmath>

#include "engine/core/describe.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Adds the body first and sets its kind afterwards. The object owns the body, and the reference is
// for setting further fields.
Body& bodyOn(Object& o, BodyKind kind) {
    auto& b = o.addComponent<Body>();
    b.kind = kind;
    return b;
}

TEST_F(PhysicsTest, BodiesMoveByTheirVelocityInEveryPhysicsStep) {
    Object& o = h.make("Mover");
    Body& b = bodyOn(o, BodyKind::Kinematic);
    b.velocity = {1, -2};
    b.angularVelocity = 90;
    // A physics step is 0.02 s, so fifty of them turn the velocities per second directly into the
    // distances and the angle expected below.
    steps(50);  // one second
    EXPECT_NEAR(o.transform().position().x, 1, 1e-4);
    EXPECT_NEAR(o.transform().position().y, -2, 1e-4);
    EXPECT_NEAR(o.transform().rotation(), 90, 1e-3);
}

TEST_F(PhysicsTest, OnlyDynamicBodiesTakeGravityForcesAndImpulses) {
    struct Case {
        BodyKind kind;
        float gravityScale;
        // With mass 2 the force adds 10 / 2 × 0.02 = 0.1 to x and the impulse 3 / 2 = 1.5 to y,
        // without the step length. Gravity ignores the mass and takes off 9.81 × 0.02 = 0.1962,
        // which leaves 1.3038 in the second case.
        Vec2 velocityAfterOneStep;  // gravity 9.81 down, force (10, 0) for a step, impulse (0, 3); mass 2
    };
    const Case cases[] = {{BodyKind::Dynamic, 0, {0.1f, 1.5f}},
                          {BodyKind::Dynamic, 1, {0.1f, 1.5f - 9.81f * 0.02f}},
                          {BodyKind::Kinematic, 1, {0, 0}}};
    for (const auto& c : cases) {
        Object& o = h.make("Body");
        Body& b = bodyOn(o, c.kind);
        b.mass = 2;
        b.gravityScale = c.gravityScale;
        b.addImpulse({0, 3});
        b.addForce({10, 0});
        steps(1);
        EXPECT_NEAR(b.velocity.x, c.velocityAfterOneStep.x, 1e-5) << c.gravityScale;
        EXPECT_NEAR(b.velocity.y, c.velocityAfterOneStep.y, 1e-5) << c.gravityScale;
        steps(1);  // the force acted for one step only
        // Only x is compared again, because gravity keeps changing y in the second case. A force
        // that was not cleared would make x 0.2.
        EXPECT_NEAR(b.velocity.x, c.velocityAfterOneStep.x, 1e-5) << c.gravityScale;
        h.world().destroy(o);
    }
}

TEST_F(PhysicsTest, TeleportingKeepsTheVelocityAndAVelocitySetWhileOffSurvivesTheSwitchOn) {
    Object& o = h.make("Ship");
    Body& b = bodyOn(o, BodyKind::Kinematic);
    o.setActive(false);
    // The velocity is set while the object is inactive, so this covers both halves of the rule: it
    // causes no movement now and is still there after the switch on.
    b.velocity = {0, 5};
    steps(5);
    EXPECT_EQ(o.transform().position(), Vec3{});  // off: it does not move
    o.setActive(true);
    // The jump of 3 units must not be taken for movement: x stays at 3, and y gains 5 × 10 × 0.02
    // = 1 from the velocity alone.
    o.transform().setPosition(Vec3{3, 0});
    steps(10);
    EXPECT_NEAR(o.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(o.transform().position().y, 1, 1e-4);
}

TEST_F(PhysicsTest, AColliderMovesWithTheNearestBodyAndTurnsStaticWhenItGoes) {
    Object& ship = h.make("Ship");
    Body& body = bodyOn(ship, BodyKind::Kinematic);
    Object& gun = h.make("Gun", &ship);
    auto& collider = gun.addComponent<CircleCollider>();
    EXPECT_EQ(collider.body(), &body);

    // A body added below takes over for its own subtree; taken away, the parent's body is back.
    Body& own = bodyOn(gun, BodyKind::Dynamic);
    EXPECT_EQ(collider.body(), &own);
    // A body that is switched off is passed over in the search upwards, just as if it were not
    // there.
    own.setEnabled(false);
    EXPECT_EQ(collider.body(), &body);
    // The gun's own body is still off, so with the parent's body gone the search finds none, and
    // the collider counts as static.
    h.world().destroy(body);
    h.frames(1);
    EXPECT_EQ(collider.body(), nullptr);
}

TEST_F(PhysicsTest, AColliderMovedToAnotherParentTakesTheBodyFoundThere) {
    Object& ship = circle("Ship", {0, 0}, {.body = BodyKind::Kinematic});
    Object& part = h.make("Part", &ship);
    auto& collider = part.addComponent<CircleCollider>();
    collider.radius = 0.5f;
    part.addComponent<ContactLog>();
    circle("Wall", {0, 0});  // static
    steps(1);
    ASSERT_EQ(count("Part collision-enter Wall"), 1);  // it moves with the ship's body

    // The part leaves the ship before the ship is destroyed, otherwise it would go with its
    // parent. It does not move, so the contact has to end through the change of body alone.
    part.setParent(nullptr);  // a static collider of its own now: two static colliders never touch
    EXPECT_EQ(collider.body(), nullptr);
    h.world().destroy(ship);
    steps(2);
    EXPECT_EQ(count("Part collision-exit Wall"), 1);

    Object& carrier = h.make("Carrier");
    Body& body = bodyOn(carrier, BodyKind::Kinematic);
    // The new parent has a body of its own before the part arrives, so the change of parent by
    // itself must make the collider look again.
    part.setParent(&carrier);
    EXPECT_EQ(collider.body(), &body);
}

TEST_F(PhysicsTest, BoxesAndPolygonsTurnAndScaleWithTheirObject) {
    Object& bar = h.make("Bar");
    bar.addComponent<BoxCollider>().size = {4, 0.2f};
    // Upright, the bar covers y from −2 to 2 and x from −0.1 to 0.1. Of the first two probes, the
    // one at (0, 1.8) therefore touches, and the one at (1.8, 0) would touch only a bar that had
    // not turned.
    bar.transform().setRotation(90);  // now standing upright
    Object& wedge = h.make("Wedge");
    wedge.transform().setPosition(Vec3{10, 0});
    // Scaled and moved, the corners are (10, 0), (10, 2) and (12, 0). The slope lies where x − 10
    // + y = 2: the probe at (11.4, 0.4) gives 1.8 and is inside, the one at (11.2, 1.2) gives 2.4
    // and is outside. Without the scale both would miss.
    wedge.transform().setLocalScale(Vec3{2, 2, 1});
    wedge.addComponent<PolygonCollider>().points = {{0, 0}, {0, 1}, {1, 0}};  // clockwise on purpose
    struct Case {
        Vec2 at;
        bool touches;
    };
    const Case cases[] = {
        {{0, 1.8f}, true}, {{1.8f, 0}, false}, {{11.4f, 0.4f}, true}, {{11.2f, 1.2f}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(!overlapCircle(c.at, 0.05f).empty(), c.touches) << c.at.x << ", " << c.at.y;
    }
}

// --- data ---

TEST_F(PhysicsTest, TemplatesSetBodiesAndCollidersByName) {
    // The circle comes before the body in the list, so the collider must find its body whatever
    // the order in which the components are created.
    h.world().content().addTemplate("Drone", R"({"name": "Drone", "layer": "Enemy", "components": [
        {"component": "Circle", "fields": {"radius": 0.35, "offset": [0, 0.1], "trigger": true}},
        {"component": "Body", "fields": {"kind": "kinematic", "velocity": [0, -2], "angularVelocity": 45,
                                         "mass": 3, "gravityScale": 0.5}}]})");
    Object* drone = h.world().instantiate(h.world().findTemplate("Drone"));
    ASSERT_NE(drone, nullptr);
    auto* c = drone->getComponent<CircleCollider>();
    auto* b = drone->getComponent<Body>();
    ASSERT_TRUE(c && b);
    EXPECT_FLOAT_EQ(c->radius, 0.35f);
    EXPECT_EQ(c->offset, (Vec2{0, 0.1f}));
    EXPECT_TRUE(c->isTrigger());
    EXPECT_EQ(c->body(), b);
    EXPECT_EQ(b->kind, BodyKind::Kinematic);
    EXPECT_EQ(b->velocity, (Vec2{0, -2}));
    EXPECT_FLOAT_EQ(b->mass, 3);
}

TEST_F(PhysicsTest, BadShapesAndBodiesAreRefusedAtLoad) {
    // The four-sided shape with a dent fails on its one inward turn. The star has no such turn,
    // but its five turns of about 144 degrees add up to 720, twice round, so comparing the signs
    // of the turns is not enough to refuse it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"component": "Circle", "fields": {"radius": -1}})", "radius must not be negative"},
        {R"({"component": "Box", "fields": {"size": [1, -1]}})", "size must not be negative"},
        {R"({"component": "Polygon", "fields": {"points": [[0, 0], [1, 0]]}})", "at least three points"},
        {R"({"component": "Polygon", "fields": {"points": [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]]}})",
         "convex"},
        {R"({"component": "Polygon", "fields": {"points": [[0, 1], [0.6, -0.8], [-0.95, 0.3], [0.95, 0.3],
             [-0.6, -0.8]]}})",
         "convex"},  // a five-pointed star turns one way throughout
        {R"({"component": "Body", "fields": {"mass": 0}})", "mass must be positive"},
        {R"({"component": "Body", "fields": {"kind": "static"}})", "expected one of"},
    };
    int i = 0;
    for (const auto& [component, message] : cases) {
        // A new name for each case makes the lookup load this template and not one from an earlier
        // pass.
        std::string name = "Bad" + std::to_string(i++);
        h.world().content().addTemplate(name,
                                        std::string(R"({"name": "X", "components": [)") + component + "]}");
        // Cleared before the lookup, so the last line read below can only come from this case.
        h.log().clear();
        EXPECT_FALSE(h.world().findTemplate(name)) << component;
        ASSERT_FALSE(h.log().lines().empty()) << component;
        EXPECT_NE(h.log().lines().back().text.find(message), std::string::npos)
            << h.log().lines().back().text;
    }
}

}  // namespace
}  // namespace physics_test
