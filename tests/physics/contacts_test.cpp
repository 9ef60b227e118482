// Contacts: enter, stay and exit across an overlap; which pairs report; switching things on and off
// meanwhile.
#include <algorithm>

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

// Builds small scenes of circles, runs an exact number of physics steps and compares the lines the
// ContactLogs wrote into the shared contacts list. The tests go from plain overlaps, through which
// pairs report, to colliders, objects and logs switched off or destroyed, some of them from inside
// a callback. This helper picks out one receiver's lines and keeps their delivery order. The space
// after the name keeps out receivers whose longer name merely starts the same way. Because the
// list keeps growing, a test that compares it whole after a change clears it first.
Lines linesOf(const std::string& receiver) {
    Lines out;
    for (const auto& l : contacts)
        if (l.rfind(receiver + " ", 0) == 0) out.push_back(l);
    return out;
}

TEST_F(PhysicsTest, APassThroughGivesOneEnterAStayEveryOverlappingStepAndOneExit) {
    // 5 units/s is 0.1 per step; the circles overlap while the centres are within 1, that is 20 steps.
    circle("Shot", {-3.05f, 0}, {.trigger = true, .body = BodyKind::Kinematic, .velocity = {5, 0}});
    // After n steps the shot is at -3.05 + 0.1n, so it overlaps from n = 21 (-0.95) to n = 40
    // (0.95). The odd 0.05 keeps the distance from ever being exactly 1, where rounding would
    // decide.
    circle("Rock", {0, 0});
    steps(60);
    for (const auto& [self, other] : {std::pair{"Shot", "Rock"}, std::pair{"Rock", "Shot"}}) {
        Lines lines = linesOf(self);
        // One enter, 20 stays and one exit make 22. It is an ASSERT because the checks below read
        // the first, second and last line, which must exist.
        ASSERT_EQ(lines.size(), 22u) << self;
        EXPECT_EQ(lines.front(), std::string(self) + " trigger-enter " + other);
        EXPECT_EQ(count(std::string(self) + " trigger-stay " + other), 20);
        EXPECT_EQ(lines[1], std::string(self) + " trigger-stay " + other) << "the first step has its stay";
        EXPECT_EQ(lines.back(), std::string(self) + " trigger-exit " + other);
    }
}

// The position is read inside the enter callback, which shows that a step moves the bodies before
// it reports contacts: -1.15 becomes -1.05, still apart, then -0.95, touching.
TEST_F(PhysicsTest, TheMoverMeetsTheRockInTheStepItReachesIt) {
    Object& shot = circle("Shot", {-1.15f, 0}, {.body = BodyKind::Kinematic, .velocity = {5, 0}});
    circle("Rock", {0, 0});
    float xAtEnter = 0;
    shot.getComponent<ContactLog>()->react = [&](ContactLog& log, const std::string& e) {
        if (e == "collision-enter") xAtEnter = log.transform().position().x;
    };
    steps(1);
    EXPECT_TRUE(contacts.empty());  // at -1.05 after the first step's move
    steps(1);
    // An enter that came one step late would read -0.85, and one that never came would leave the
    // starting 0; both fall outside the tolerance.
    EXPECT_NEAR(xAtEnter, -0.95f, 1e-4);
}

struct KindCase {
    const char* name;
    bool triggerA, triggerB;
    const char* expected;  // the event A receives
};

TEST_F(PhysicsTest, ATriggerOnEitherSideMakesTriggerContactsTwoSolidsMakeCollisions) {
    const KindCase cases[] = {{"solids", false, false, "A collision-enter B"},
                              {"first trigger", true, false, "A trigger-enter B"},
                              {"second trigger", false, true, "A trigger-enter B"},
                              {"both triggers", true, true, "A trigger-enter B"}};
    for (const auto& c : cases) {
        // Every row reuses the names A and B at the same spots, so circles left from the row
        // before would overlap the new ones and add to the counts.
        clearScene();
        circle("A", {0, 0}, {.trigger = c.triggerA, .body = BodyKind::Kinematic});
        circle("B", {0.2f, 0}, {.trigger = c.triggerB});
        steps(1);
        EXPECT_EQ(count(c.expected), 1) << c.name;
        EXPECT_EQ(contacts.size(), 4u) << c.name;  // enter and stay on each side, nothing else
    }
}

struct PairCase {
    const char* name;
    Shape a, b;
    bool reported;
};

// The centres are 0.3 apart with radii of 0.5, so the circles overlap in every row and just the
// bodies and layers decide the outcome.
TEST_F(PhysicsTest, PairsReportWhenOneSideHasABodyAndTheLayersMeet) {
    using enum BodyKind;
    const PairCase cases[] = {
        {"kinematic with kinematic", {.body = Kinematic}, {.body = Kinematic}, true},
        {"dynamic with static", {.body = Dynamic}, {}, true},
        {"static with kinematic", {}, {.body = Kinematic}, true},
        {"static with static", {}, {}, false},
        {"Player with Enemy", {.body = Kinematic, .layer = Layer::Player}, {.layer = Layer::Enemy}, true},
        {"Enemy with Enemy", {.body = Kinematic, .layer = Layer::Enemy}, {.layer = Layer::Enemy}, true},
        {"Player with Player", {.body = Kinematic, .layer = Layer::Player}, {.layer = Layer::Player}, false},
        {"UI with Default", {.body = Kinematic, .layer = Layer::UI}, {}, false},
    };
    for (const auto& c : cases) {
        clearScene();
        circle("A", {0, 0}, c.a);
        circle("B", {0, 0.3f}, c.b);
        steps(1);
        // Adding both sides catches a pair told to one side alone: that gives 1, which matches
        // neither 2 nor 0.
        EXPECT_EQ(count("A collision-enter B") + count("B collision-enter A"), c.reported ? 2 : 0) << c.name;
    }
}

TEST_F(PhysicsTest, CollidersOfOneBodyNeverTouchEachOther) {
    Object& ship = circle("Ship", {0, 0}, {.body = BodyKind::Kinematic});
    // Wing has a collider but no Body of its own, so it belongs to its parent's body. It sits on
    // top of Ship's collider, yet the pair must stay silent.
    Object& wing = h.make("Wing", &ship);
    wing.addComponent<CircleCollider>();
    wing.addComponent<ContactLog>();
    circle("Rock", {3, 0});
    steps(2);
    EXPECT_TRUE(contacts.empty());

    // The child's collider moves with the parent's body: it meets a static collider.
    wing.transform().setPosition(Vec3{3, 0.2f});
    steps(1);
    // Wing is now 0.2 from Rock while Ship stays 3 away, so this contact can come from the child's
    // collider alone.
    EXPECT_EQ(count("Wing collision-enter Rock"), 1);
    EXPECT_EQ(count("Rock collision-enter Wing"), 1);
}

TEST_F(PhysicsTest, AColliderSwitchedOnInsideAnotherGetsEnter) {
    // Both ways of switching on must give the same result, so one body of checks serves the
    // collider alone and the whole object.
    for (bool wholeObject : {false, true}) {
        clearScene();
        circle("Zone", {0, 0}, {.radius = 2, .trigger = true});
        Object& ship = circle("Ship", {0.5f, 0}, {.body = BodyKind::Kinematic});
        auto* col = ship.getComponent<CircleCollider>();
        if (wholeObject)
            ship.setActive(false);
        else
            col->setEnabled(false);
        steps(3);
        EXPECT_TRUE(contacts.empty());

        if (wholeObject)
            ship.setActive(true);
        else
            col->setEnabled(true);
        steps(1);
        const char* what = wholeObject ? "object" : "collider";
        // The full list is compared, so the enter must come once and bring its stay in the same
        // step, just as for a collider that moved in.
        EXPECT_EQ(linesOf("Zone"), (Lines{"Zone trigger-enter Ship", "Zone trigger-stay Ship"})) << what;
        EXPECT_EQ(linesOf("Ship"), (Lines{"Ship trigger-enter Zone", "Ship trigger-stay Zone"})) << what;
    }
}

TEST_F(PhysicsTest, SizeChangesAndMovedStaticCollidersTakeEffectAtTheNextStep) {
    Object& zone = circle("Zone", {0, 0}, {.trigger = true});
    circle("Ship", {1.2f, 0}, {.body = BodyKind::Kinematic});
    steps(1);
    EXPECT_TRUE(contacts.empty());

    // The radii added up to 1, short of the distance of 1.2; now they make 1.5. The zone has no
    // Body, so this also shows that a static collider's changes are noticed.
    zone.getComponent<CircleCollider>()->radius = 1;
    steps(1);
    EXPECT_EQ(count("Ship trigger-enter Zone"), 1);

    zone.transform().setPosition(Vec3{-5, 0});
    steps(1);
    EXPECT_EQ(count("Ship trigger-exit Zone"), 1);
}

// --- switched off or destroyed while touching ---

TEST_F(PhysicsTest, SwitchingAnObjectOffSendsExitToTheOtherSideAtOnce) {
    Object& ship = circle("Ship", {0, 0}, {.body = BodyKind::Kinematic});
    circle("Rock", {0.5f, 0});
    steps(1);
    contacts.clear();

    ship.setActive(false);
    // No step runs between the switch and this check, so the exit must be sent from within
    // setActive itself.
    EXPECT_EQ(contacts,
              Lines{"Rock collision-exit Ship"});  // the switched-off object's components hear nothing
    steps(2);
    // The same single line after two more steps means that the steps do not send the exit a second
    // time.
    EXPECT_EQ(contacts, Lines{"Rock collision-exit Ship"});

    ship.setActive(true);
    steps(1);
    // Switching off ended the old contact, so the ship starts a new one with an enter rather than
    // going on with stays.
    EXPECT_EQ(count("Ship collision-enter Rock"), 1);
}

TEST_F(PhysicsTest, SwitchingOnlyTheColliderOffSendsExitToBothSides) {
    Object& ship = circle("Ship", {0, 0}, {.body = BodyKind::Kinematic});
    circle("Rock", {0.5f, 0});
    steps(1);
    contacts.clear();
    ship.getComponent<CircleCollider>()->setEnabled(false);
    // Ship's object and log are still on here, so unlike with the whole object off it hears the
    // exit too, after Rock.
    EXPECT_EQ(contacts, (Lines{"Rock collision-exit Ship", "Ship collision-exit Rock"}));
}

TEST_F(PhysicsTest, ADestroyedReceiverGetsNoExitButTheOtherSideDoes) {
    Object& ship = circle("Ship", {0, 0}, {.body = BodyKind::Kinematic});
    circle("Rock", {0.5f, 0});
    steps(1);
    contacts.clear();
    h.world().destroy(ship);
    steps(1);  // still present in this step, but it hears nothing
    // The destroyed ship's collider still counts in the physics step, which gives Rock its stay;
    // the exit follows when the ship goes, within the same frame.
    EXPECT_EQ(contacts, (Lines{"Rock collision-stay Ship", "Rock collision-exit Ship"}));
}

struct InsideCallbackCase {
    const char* name;
    std::function<void(ContactLog&)> act;  // done by the first log on its enter
    Lines firstObject;                     // what Ship's two logs receive in the step
    Lines otherSide;                       // what Rock receives in that step
};

// Both of Ship's logs write lines that start with "Ship", so the number of lines tells which were
// reached. In the first two rows a single enter means the second log was skipped. In the last, two
// enters and one stay mean that just the first log dropped out while the contact went on.
TEST_F(PhysicsTest, AReceiverSwitchedOffOrDestroyedInsideACallbackGetsNothingMoreThatStep) {
    // Ship is made first, so it hears each contact before Rock does.
    const InsideCallbackCase cases[] = {
        // A bullet going back to its pool on impact: the target still takes its hit, then hears the exit.
        {"object switched off",
         [](ContactLog& l) { l.object().setActive(false); },
         {"Ship collision-enter Rock"},
         {"Rock collision-enter Ship", "Rock collision-stay Ship", "Rock collision-exit Ship"}},
        {"object destroyed",
         [](ContactLog& l) { l.world().destroy(l.object()); },
         {"Ship collision-enter Rock"},
         {"Rock collision-enter Ship", "Rock collision-stay Ship", "Rock collision-exit Ship"}},
        {"the component itself switched off",
         [](ContactLog& l) { l.setEnabled(false); },
         {"Ship collision-enter Rock", "Ship collision-enter Rock", "Ship collision-stay Rock"},
         {"Rock collision-enter Ship", "Rock collision-stay Ship"}},
    };
    for (const auto& c : cases) {
        clearScene();
        Object& ship = circle("Ship", {0, 0}, {.body = BodyKind::Kinematic});
        ship.addComponent<ContactLog>();  // a second receiver on the same object
        circle("Rock", {0.5f, 0});
        bool acted = false;
        // React runs for stays and exits as well, so the event is checked, and the flag limits the
        // act to the first enter.
        ship.getComponent<ContactLog>()->react = [&](ContactLog& l, const std::string& e) {
            if (e != "collision-enter" || acted) return;
            acted = true;
            c.act(l);
        };
        steps(1);
        EXPECT_EQ(linesOf("Ship"), c.firstObject) << c.name;
        EXPECT_EQ(linesOf("Rock"), c.otherSide) << c.name;
    }
}

TEST_F(PhysicsTest, AReceiverSwitchedOffByTheOtherSideHearsNothingMore) {
    // Shot hears first (made first) and switches the rock off: the rock's enter and stays are dropped.
    Object& shot = circle("Shot", {0, 0}, {.trigger = true, .body = BodyKind::Kinematic});
    Object& rock = circle("Rock", {0.5f, 0});
    shot.getComponent<ContactLog>()->react = [&](ContactLog&, const std::string& e) {
        if (e == "trigger-enter") rock.setActive(false);
    };
    steps(1);
    // Rock would have heard its enter next, but it is off by then. Shot's exit follows its enter
    // directly, with no stay, because the pair ended before stays were sent.
    EXPECT_EQ(contacts, (Lines{"Shot trigger-enter Rock", "Shot trigger-exit Rock"}));
}

TEST_F(PhysicsTest, ContactsGoOnlyToEnabledComponents) {
    Object& ship = circle("Ship", {0, 0}, {.body = BodyKind::Kinematic});
    circle("Rock", {0.5f, 0});
    ship.getComponent<ContactLog>()->setEnabled(false);
    steps(2);
    EXPECT_TRUE(linesOf("Ship").empty());
    // A silent log does not end the contact, as Ship's collider is still on. Two steps give Rock
    // two stays because the step with the enter has one too.
    EXPECT_EQ(count("Rock collision-stay Ship"), 2);
}

}  // namespace
}  // namespace physics_test
