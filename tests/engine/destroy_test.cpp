// Destruction, weak handles, templates and lookups.
#include <gtest/gtest.h>

#include "engine/core/describe.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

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

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override { registerClass<Marker>("Marker"); }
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
    EXPECT_THROW(ref->name(), EmptyRefError);
}

TEST_F(DestroyTest, DestroyingAParentTakesItsChildrenAndIsSafeTwice) {
    Object& parent = h.make("p");
    Ref<Object> child = h.make("c", &parent);
    Ref<Object> grandchild = h.make("g", child.get());
    h.world().destroy(parent);
    h.world().destroy(parent);
    h.frames(1);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_TRUE(h.world().objects().empty());
}

TEST_F(DestroyTest, TheEarliestDelayedDestroyWins) {
    Ref<Object> o = h.make("o");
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
    h.time().setTimeScale(0);
    h.seconds(1);
    EXPECT_TRUE(o);
    h.time().setTimeScale(1);
    h.seconds(0.2);
    EXPECT_FALSE(o);
}

TEST_F(DestroyTest, ATemplateCopyKeepsItsNamesAndPointsItsReferencesAtItsOwnParts) {
    h.world().content().addTemplate("Ship", R"({"name": "Ship", "tag": "Player", "components": [
          {"component": "Marker", "fields": {"target": {"object": "Guns/Left"}, "peer": {"object": "Guns/Left"}}}],
        "children": [{"name": "Guns", "children": [
          {"name": "Left", "position": [-0.5, 0], "components": [{"component": "Marker", "fields": {"value": 3}}]}]}]})");
    TemplateRef t = h.world().findTemplate("Ship");
    ASSERT_TRUE(t);
    Object* a = h.world().instantiate(t, Vec3{1, 2, 0});
    Object* b = h.world().instantiate(t);
    EXPECT_EQ(a->name().str(), "Ship");
    EXPECT_EQ(a->child(0)->child(0)->path(), "Ship/Guns/Left");
    Marker* ma = a->getComponent<Marker>();
    EXPECT_EQ(ma->target.get(), a->findChild("Guns/Left"));
    EXPECT_EQ(ma->peer->value, 3);
    EXPECT_EQ(b->getComponent<Marker>()->target.get(), b->findChild("Guns/Left"));
    EXPECT_EQ(a->findChild("Guns/Left")->transform().position(), (Vec3{0.5f, 2, 0}));
    // The template itself stays readable and out of the scene.
    EXPECT_EQ(t->findChild("Guns/Left")->transform().localPosition(), (Vec3{-0.5f, 0, 0}));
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
    EXPECT_EQ(h.world().findAllWithTag("Enemy"), (std::vector<Object*>{&a}));
    EXPECT_EQ(h.world().find("c"), nullptr);
    EXPECT_EQ(h.world().findAll<Marker>().size(), 0u);
    EXPECT_EQ(h.world().findAll<Marker>(true).size(), 2u);
}

// Tags and names given late, changed or dropped, and objects destroyed: "first" stays the oldest that has it.
TEST_F(DestroyTest, LookupsFollowRetagsRenamesAndDestruction) {
    Object& a = h.make("a");
    Object& b = h.make("b");
    Object& c = h.make("c");
    c.setTag("Enemy");
    a.setTag("Enemy");
    EXPECT_EQ(h.world().findAllWithTag("Enemy"), (std::vector<Object*>{&a, &c}));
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

TEST_F(DestroyTest, ReparentingKeepsTheWorldPose) {
    Object& p = h.make("p");
    p.transform().setLocalPosition({2, 0, 0});
    p.transform().setLocalRotation(90);
    Object& o = h.make("o");
    o.transform().setLocalPosition({1, 1, 0});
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
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->done);
    EXPECT_EQ(h.world().sceneName(), "A");
    op->allowActivation = true;
    h.frames(1);
    EXPECT_TRUE(op->done);
    EXPECT_EQ(h.world().sceneName(), "B");
    EXPECT_EQ(h.world().find("First"), nullptr);
}

}  // namespace
