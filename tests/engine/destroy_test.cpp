// Destruction, weak handles, templates and lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/sibling_ref.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Runs a world through the harness and checks what handles, lookups, object lists and scene loads
// show before and after objects go. A destroy is a request that takes effect at a frame's end, so
// the tests ask for it, look, run frames and look again. Marker is the component that handles and
// templates point at, Stepper records the order of the frame steps, and Neighbour holds a sibling
// reference. The DestroyTest fixture registers all three before each test.
class Marker : public Component {
public:
    Ref<Object> target;
    Ref<Marker> peer;
    int value = 0;
    static inline Ref<Marker> instance;  // the pattern of the game's singletons
    static void describe(Describe<Marker>& d) {
        d.field("target", &Marker::target).field("peer", &Marker::peer).field("value", &Marker::value);
    }
};

// Writes its number into a shared list every frame step, so the order of the steps can be read back.
class Stepper : public Component {
public:
    int number = 0;
    // Not owned: the list belongs to the test and must outlive the frames in which this component
    // steps. Null means that nothing is recorded.
    std::vector<int>* steps = nullptr;
    void frameStep(float) override {
        if (steps) steps->push_back(number);
    }
};

// Keeps a sibling reference to the first Marker of its object, or of the object it is pointed at.
class Neighbour : public Component {
public:
    SiblingRef<Marker> marker;
    void point(Object& at) { marker.set(*this, at.getComponent<Marker>()); }
    // The holder is handed in at each read, just as at set, so a copied component reads with
    // itself as the holder and not the original.
    Marker* read() const { return marker.get(*this); }
};

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerClass<Marker>("Marker");
        registerClass<Stepper>("Stepper");
        registerClass<Neighbour>("Neighbour");
    }
    test::Harness h;
};

TEST_F(DestroyTest, HandlesReadEmptyOnceTheDestroyTakesEffectAtTheFrameEnd) {
    Object& o = h.make("doomed");
    Marker& m = o.addComponent<Marker>();
    Ref<Object> ref = o;
    Ref<Marker> cref = m;
    Marker::instance = m;
    h.world().destroy(o);
    EXPECT_TRUE(ref);  // still present until the frame ends
    EXPECT_TRUE(o.destroyRequested());
    h.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(Marker::instance, nullptr);
    // Using an empty handle throws instead of reaching for the object that is gone, so code that
    // may meet one has to test it first.
    EXPECT_THROW(ref->name(), EmptyRefError);
}

TEST_F(DestroyTest, DestroyingAParentTakesItsChildrenAndIsSafeTwice) {
    Object& parent = h.make("p");
    Ref<Object> child = h.make("c", &parent);
    Ref<Object> grandchild = h.make("g", child.get());
    h.world().destroy(parent);
    // A second request while the first is still waiting must change nothing, and the children go
    // along without being asked for by name.
    h.world().destroy(parent);
    h.frames(1);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_TRUE(h.world().objects().empty());
}

TEST_F(DestroyTest, TheEarliestDelayedDestroyWins) {
    Ref<Object> o = h.make("o");
    // Delays of 1, 0.25 and 2 seconds are asked for, and 0.25 holds. The object is there after 0.2
    // seconds and gone after 0.3; the later request for 2 seconds does not put it off.
    h.world().destroy(*o, 1.0f);
    h.world().destroy(*o, 0.25f);
    h.world().destroy(*o, 2.0f);
    h.seconds(0.2);
    EXPECT_TRUE(o);
    h.seconds(0.1);
    EXPECT_FALSE(o);
}

TEST_F(DestroyTest, DelayedDestroysStandStillAtTimeScaleZero) {
    Ref<Object> o = h.make("o");
    h.world().destroy(*o, 0.1f);
    // Delays count scaled time. A whole second at scale 0 takes nothing off the 0.1, and 0.2
    // seconds at scale 1 then use it up.
    h.time().setTimeScale(0);
    h.seconds(1);
    EXPECT_TRUE(o);
    h.time().setTimeScale(1);
    h.seconds(0.2);
    EXPECT_FALSE(o);
}

TEST_F(DestroyTest, ATemplateCopyKeepsItsNamesAndPointsItsReferencesAtItsOwnParts) {
    // Both fields are written the same way, but target is a handle to the object and peer one to a
    // Marker, so peer takes the Marker found on Guns/Left. The paths start below the template's
    // root.
    h.world().content().addTemplate("Ship", R"({"name": "Ship", "tag": "Player", "components": [
          {"component": "Marker", "fields": {"target": {"object": "Guns/Left"}, "peer": {"object": "Guns/Left"}}}],
        "children": [{"name": "Guns", "children": [
          {"name": "Left", "position": [-0.5, 0], "components": [{"component": "Marker", "fields": {"value": 3}}]}]}]})");
    TemplateRef t = h.world().findTemplate("Ship");
    ASSERT_TRUE(t);
    Object* a = h.world().instantiate(t, Vec3{1, 2, 0});
    // A second copy shows that each one refers to its own Guns/Left, not to the template's or the
    // other copy's.
    Object* b = h.world().instantiate(t);
    EXPECT_EQ(a->name().str(), "Ship");
    EXPECT_EQ(a->child(0)->child(0)->path(), "Ship/Guns/Left");
    Marker* ma = a->getComponent<Marker>();
    EXPECT_EQ(ma->target.get(), a->findChild("Guns/Left"));
    EXPECT_EQ(ma->peer->value, 3);
    EXPECT_EQ(b->getComponent<Marker>()->target.get(), b->findChild("Guns/Left"));
    // The parent's place is added to the local one: 1 - 0.5 gives 0.5, and y stays 2.
    EXPECT_EQ(a->findChild("Guns/Left")->transform().position(), (Vec3{0.5f, 2, 0}));
    // The template itself stays readable and out of the scene.
    EXPECT_EQ(t->findChild("Guns/Left")->transform().localPosition(), (Vec3{-0.5f, 0, 0}));
    // Two and not three: the template carries the tag as well, but lookups pass over it.
    EXPECT_EQ(h.world().findAllWithTag("Player").size(), 2u);
}

TEST_F(DestroyTest, LookupsSeeActiveObjectsInCreationOrder) {
    Object& a = h.make("a");
    Object& b = h.make("b");
    Object& c = h.make("c", &b);
    a.setTag("Enemy");
    c.setTag("Enemy");
    b.addComponent<Marker>().value = 1;
    c.addComponent<Marker>().value = 2;
    EXPECT_EQ(h.world().findWithTag("Enemy"), &a);
    EXPECT_EQ(h.world().find("b/c"), &c);
    EXPECT_EQ(h.world().findAll<Marker>().size(), 2u);
    EXPECT_EQ(b.getComponentInChildren<Marker>()->value, 1);
    b.setActive(false);
    // Switching b off hides its child c too, although c itself was left alone.
    EXPECT_EQ(h.world().findAllWithTag("Enemy"), (std::vector<Object*>{&a}));
    EXPECT_EQ(h.world().find("c"), nullptr);
    EXPECT_EQ(h.world().findAll<Marker>().size(), 0u);
    // Passing true counts the components of inactive objects as well.
    EXPECT_EQ(h.world().findAll<Marker>(true).size(), 2u);
}

// Tags and names given late, changed or dropped, and objects destroyed: "first" stays the oldest that has it.
TEST_F(DestroyTest, LookupsFollowRetagsRenamesAndDestruction) {
    Object& a = h.make("a");
    Object& b = h.make("b");
    Object& c = h.make("c");
    c.setTag("Enemy");
    // Tagged after c and still listed before it, since the order follows creation and not the time
    // of tagging.
    a.setTag("Enemy");
    EXPECT_EQ(h.world().findAllWithTag("Enemy"), (std::vector<Object*>{&a, &c}));
    // Two objects are now called "a". The lookup gives the older one, and the name passes to c
    // once that one is destroyed below.
    c.setName("a");
    EXPECT_EQ(h.world().find("a"), &a);
    a.setTag("Player");
    b.setTag("Enemy");
    EXPECT_EQ(h.world().findAllWithTag("Enemy"), (std::vector<Object*>{&b, &c}));
    EXPECT_EQ(h.world().findWithTag("Player"), &a);
    h.world().destroy(a);
    h.frames(1);
    EXPECT_EQ(h.world().findWithTag("Player"), nullptr);
    EXPECT_EQ(h.world().find("a"), &c);
    b.setTag("");
    EXPECT_EQ(h.world().findAllWithTag("Enemy"), (std::vector<Object*>{&c}));
}

// Many objects of one tag, destroyed a few or most at a time: the lists keep the survivors in creation order,
// for tag and name lookups and for the frame steps, whether the holes they leave are closed yet or not; an
// object renamed away and back keeps its place.
TEST_F(DestroyTest, ListsKeepCreationOrderAsObjectsLeaveThemInAnyNumber) {
    struct Case {
        const char* what;
        int count;
        // Tells whether object i is destroyed. It is a plain function pointer, so the lambdas
        // below cannot capture anything.
        bool (*goes)(int i);
    };
    const Case cases[] = {
        {"one in ten", 40, [](int i) { return i % 10 == 3; }},
        {"every other", 40, [](int i) { return i % 2 == 0; }},
        {"all but three", 40, [](int i) { return i != 5 && i != 20 && i != 39; }},
        {"the oldest half", 40, [](int i) { return i < 20; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> steps;
        std::vector<Object*> made;
        for (int i = 0; i < c.count; ++i) {
            // Two names under one tag, so the objects share a tag list while their names fall into
            // two groups.
            Object& o = h.make(i % 2 ? "odd" : "even");
            o.setTag("Shot");
            auto& s = o.addComponent<Stepper>();
            s.number = i;
            s.steps = &steps;
            made.push_back(&o);
        }
        h.frames(1);
        std::vector<Object*> kept;
        std::vector<int> keptNumbers;
        for (int i = 0; i < c.count; ++i) {
            if (c.goes(i))
                h.world().destroy(*made[i]);
            else {
                kept.push_back(made[i]);
                keptNumbers.push_back(i);
            }
        }
        ASSERT_FALSE(kept.empty());
        h.frames(1);
        Object& first = *kept.front();
        // Renaming takes the object out of its name's list and puts it back. In "every other" the
        // first survivor is number 1, called "odd"; after the round trip the lookup must still
        // give it and not number 3.
        first.setName("away");
        first.setName(keptNumbers.front() % 2 ? "odd" : "even");
        // Drops the numbers of earlier frames, so the list holds one frame's steps and must match
        // the survivors one for one.
        steps.clear();
        h.frames(1);
        EXPECT_EQ(steps, keptNumbers);
        EXPECT_EQ(h.world().findAllWithTag("Shot"), kept);
        EXPECT_EQ(h.world().find(keptNumbers.front() % 2 ? "odd" : "even"), &first);
        EXPECT_EQ(h.world().find("away"), nullptr);
        // The world goes on into the next case, but `steps` ends with this one. The Steppers hold
        // its address, so they have to be gone before the loop turns.
        for (Object* o : kept)
            h.world().destroy(*o);
        h.frames(1);
        EXPECT_TRUE(h.world().findAllWithTag("Shot").empty());
        EXPECT_EQ(h.world().find("odd"), nullptr);
        EXPECT_TRUE(h.world().objects().empty());
    }
}

// A sibling reference reads its target until that is destroyed, whether on its own or with its object; a
// copy of the holder reads through the handle, so its original's target going leaves it empty, never
// dangling.
TEST_F(DestroyTest, SiblingReferencesReadEmptyOnceTheirTargetGoes) {
    Object& o = h.make("o");
    Marker& m = o.addComponent<Marker>();
    Neighbour& n = o.addComponent<Neighbour>();
    n.point(o);
    EXPECT_EQ(n.read(), &m);

    Object& elsewhere = h.make("elsewhere");
    elsewhere.addComponent<Marker>();
    // A second Neighbour on the same object, aimed at a Marker on another one, so the reference is
    // also tried where the target is no real sibling.
    Ref<Neighbour> far = o.addComponent<Neighbour>();
    far->point(elsewhere);
    // The copy gets a Marker and Neighbours of its own; getComponent then gives the first
    // Neighbour, the copy of n.
    Ref<Object> copy = h.world().instantiate(o);
    Ref<Neighbour> copied = copy->getComponent<Neighbour>();
    EXPECT_EQ(copied->read(), &m);  // the original's, until pointed again

    // Destroys the component alone, while the object o stays.
    h.world().destroy(m);
    EXPECT_EQ(n.read(), &m);  // destruction takes effect at the frame end
    h.frames(1);
    EXPECT_EQ(n.read(), nullptr);
    // Empty although the copy has a living Marker: the reference followed the original's until it
    // is pointed again below.
    EXPECT_EQ(copied->read(), nullptr);
    ASSERT_NE(far->read(), nullptr);
    h.world().destroy(elsewhere);
    h.frames(1);
    EXPECT_EQ(far->read(), nullptr);

    copied->point(*copy);
    EXPECT_EQ(copied->read(), copy->getComponent<Marker>());
}

TEST_F(DestroyTest, ReparentingKeepsTheWorldPose) {
    Object& p = h.make("p");
    p.transform().setLocalPosition({2, 0, 0});
    p.transform().setLocalRotation(90);
    Object& o = h.make("o");
    o.transform().setLocalPosition({1, 1, 0});
    // The local pose is worked out anew: under a parent turned by 90, o needs a local rotation of
    // -90 to go on reading 0 in the world. Sines and cosines in floats make the result inexact,
    // hence the tolerances.
    o.setParent(&p);
    EXPECT_NEAR(o.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(o.transform().position().y, 1, 1e-5);
    EXPECT_NEAR(o.transform().rotation(), 0, 1e-5);
}

TEST_F(DestroyTest, ObjectsKeptAcrossLoadsSurviveAndTheRestGo) {
    h.world().content().addScene("A", R"({"objects": [{"name": "Keeper"}, {"name": "Local"}]})");
    h.world().content().addScene("B", R"({"objects": [{"name": "Other"}]})");
    ASSERT_TRUE(h.loadScene("A"));
    h.world().keepAcrossLoads(*h.world().find("Keeper"));
    // Held as a handle, so the last check tells that this very object went, not merely that its
    // name is no longer found.
    Ref<Object> local = h.world().find("Local");
    ASSERT_TRUE(h.loadScene("B"));
    EXPECT_NE(h.world().find("Keeper"), nullptr);
    EXPECT_NE(h.world().find("Other"), nullptr);
    EXPECT_FALSE(local);
}

TEST_F(DestroyTest, AnAsynchronousLoadWaitsToBeLetIn) {
    h.world().content().addScene("A", R"({"objects": [{"name": "First"}]})");
    h.world().content().addScene("B", R"({"objects": [{"name": "Second"}]})");
    ASSERT_TRUE(h.loadScene("A"));
    auto op = h.world().loadSceneAsync("B");
    ASSERT_TRUE(op);
    h.frames(3);
    // Without leave to go in, the load stops at 0.9 however many frames pass, and scene A stays in
    // place.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->done);
    EXPECT_EQ(h.world().sceneName(), "A");
    // Permission alone changes nothing yet; the switch happens in the next frame, and First goes
    // with it.
    op->allowActivation = true;
    h.frames(1);
    EXPECT_TRUE(op->done);
    EXPECT_EQ(h.world().sceneName(), "B");
    EXPECT_EQ(h.world().find("First"), nullptr);
}

}  // namespace
