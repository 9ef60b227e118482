// What a scene watcher hears: switches, destructions, template copies becoming active and the frame end, in
// the order the world does them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// One list takes both watcher calls and destroy steps, so a test can check their order against
// each other. It outlives a single test, which is why SetUp empties it.
std::vector<std::string> heard;

// Adds "(live)" when the object is still active in the hierarchy at the moment of the call. That
// mark tells a notice given before a subtree goes from one given after.
class Listener : public SceneWatcher {
public:
    void objectSwitched(Object& o, bool on) override {
        heard.push_back("switch " + o.path() + (on ? " on" : " off") +
                        (o.activeInHierarchy() ? " (live)" : ""));
    }
    void objectDestroyed(Object& o) override {
        heard.push_back("destroy " + o.path() + (o.activeInHierarchy() ? " (live)" : ""));
    }
    void copyActivated(Object& root) override {
        heard.push_back("copy " + root.templateName().str() + " as " + root.path());
    }
    void frameEnded() override { heard.push_back("frame end"); }
};

// Its destroy step comes after every watcher has heard of the destruction.
class DestroyStep : public Component {
public:
    void onDestroy() override { heard.push_back("destroy step " + object().name().str()); }
};

class WatchTest : public ::testing::Test {
protected:
    // Carrier holds one Drone renamed Escort and one under Bay, which starts switched off. The
    // second keeps the template's own name, so its path ends in Drone.
    void SetUp() override {
        heard.clear();
        registerClass<DestroyStep>("DestroyStep");
        h.world().content().addTemplate("Drone", R"({"name": "Drone", "children": [{"name": "Gun"}]})");
        h.world().content().addTemplate("Carrier", R"({"name": "Carrier", "children": [
            {"template": "Drone", "name": "Escort"}, {"name": "Bay", "active": false,
             "children": [{"template": "Drone"}]}]})");
        h.world().addWatcher(listener);
    }
    // The listener leaves before the harness is torn down, so nothing that teardown does reaches
    // the list.
    void TearDown() override { h.world().removeWatcher(listener); }
    // Returns what was heard since the last call and empties the list. Frame ends are dropped, so
    // a test may step frames freely.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        for (auto& s : heard)
            if (s != "frame end") out.push_back(s);
        heard.clear();
        return out;
    }
    Listener listener;
    test::Harness h;
};

TEST_F(WatchTest, OwnFlagChangesAreHeardOffBeforeTheSubtreeGoesAndOnAfterItCame) {
    Object& parent = h.make("Wing");
    Object& gun = h.make("Gun", &parent);
    gun.setActive(true);  // no change
    gun.setActive(false);
    parent.setActive(false);
    gun.setActive(true);  // under a parent that is off: its flag changed all the same
    // Gun becomes live together with Wing here, yet just Wing is reported, because only its own
    // flag changed.
    parent.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"switch Wing/Gun off (live)", "switch Wing off (live)",
                                                "switch Wing/Gun on", "switch Wing on (live)"}));
}

TEST_F(WatchTest, EachObjectOfADestroyedSubtreeIsHeardTopFirstBeforeAnyDestroyStep) {
    Object& ship = h.make("Ship");
    h.make("Wing", &ship).addComponent<DestroyStep>();
    h.make("Tip", ship.child(0));
    ship.addComponent<DestroyStep>();
    // This frame runs before the list is emptied, so what follows comes from the destruction
    // alone.
    h.frames(1);
    take();
    h.world().destroy(ship);
    EXPECT_TRUE(take().empty()) << "queued, not yet carried out";
    h.frames(1);
    // The three notices come while the objects are still live. Tip has no DestroyStep, so it gives
    // a notice but no step.
    EXPECT_EQ(take(), (std::vector<std::string>{"destroy Ship (live)", "destroy Ship/Wing (live)",
                                                "destroy Ship/Wing/Tip (live)", "destroy step Ship",
                                                "destroy step Wing"}));
}

TEST_F(WatchTest, ATemplateCopyIsHeardEachTimeItsRootBecomesActive) {
    TemplateRef carrier = h.world().findTemplate("Carrier");
    Object* c = h.world().instantiate(carrier, Vec3{0, 2, 0});
    ASSERT_TRUE(c);
    // The copy and the copy placed inside it; the one under a switched-off bay waits for the bay.
    EXPECT_EQ(take(), (std::vector<std::string>{"copy Carrier as Carrier", "copy Drone as Carrier/Escort"}));
    // One switch gives two entries: the copy as the subtree comes up, then the bay's own "on".
    c->findChild("Bay")->setActive(true);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"copy Drone as Carrier/Bay/Drone", "switch Carrier/Bay on (live)"}));

    // A pooled copy: made switched off, heard at each hand-out.
    Object* pooled = h.world().instantiate(h.world().findTemplate("Drone"));
    pooled->setActive(false);
    // Drops the notices of the first instantiation and of the switch-off, leaving only the
    // hand-outs below.
    take();
    pooled->setActive(true);
    pooled->setActive(false);
    pooled->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"copy Drone as Drone", "switch Drone on (live)",
                                                "switch Drone off (live)", "copy Drone as Drone",
                                                "switch Drone on (live)"}));
}

TEST_F(WatchTest, CopiesKnowTheirTemplateAndEveryObjectHasItsOwnSerial) {
    h.world().content().addScene("Hangar", R"({"objects": [{"template": "Carrier", "name": "Mothership"}]})");
    ASSERT_TRUE(h.loadScene("Hangar"));
    Object* m = h.world().find("Mothership");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->templateName().str(), "Carrier");
    // Escort names the template it was copied from, not the enclosing Carrier; Bay is a plain
    // child and has none.
    EXPECT_EQ(m->findChild("Escort")->templateName().str(), "Drone");
    EXPECT_TRUE(m->findChild("Bay")->templateName().empty());
    EXPECT_TRUE(h.make("Plain").templateName().empty());

    std::vector<std::uint64_t> serials;
    for (Object* o : h.world().objects())
        serials.push_back(o->serial());
    // Sorted with no equal neighbours means strictly increasing in the order of objects(), as
    // duplicates in a sorted list stand side by side.
    EXPECT_TRUE(std::is_sorted(serials.begin(), serials.end()));
    EXPECT_EQ(std::adjacent_find(serials.begin(), serials.end()), serials.end());
}

TEST_F(WatchTest, TheFrameEndComesAfterTheFramesDestructionsAndAWatcherMayLeaveWhileHearing) {
    Object& o = h.make("Brief");
    h.world().destroy(o);
    h.frames(1);
    // Read straight from heard, because take() would drop the frame end.
    EXPECT_EQ(heard, (std::vector<std::string>{"destroy Brief (live)", "frame end"}));

    // One that leaves on hearing: the others still hear, and the next frame only they do.
    struct Leaver : SceneWatcher {
        World* w;
        int ends = 0;
        void frameEnded() override {
            ++ends;
            w->removeWatcher(*this);
        }
    } leaver;
    leaver.w = &h.world();
    h.world().addWatcher(leaver);
    heard.clear();
    // Leaver hears the first frame end and removes itself during that call, so its count stays at
    // 1 while listener hears both.
    h.frames(2);
    EXPECT_EQ(leaver.ends, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"frame end", "frame end"}));
}

}  // namespace
