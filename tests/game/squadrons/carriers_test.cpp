// The child carriers: the ghost carrier's swarm and its timeline, which escort kind each carrier wakes, its
// removal once the swarm is gone, the carrier that never spawns; the repeating dropper; the snake's brood,
// its threshold from the life before the world bonus, and data that is refused.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyTargetFollowing/EscortFollower.h"
#include "game/squadrons/EnemyGosth/ChildSpawnSnake.h"
#include "game/squadrons/EnemyGosth/ChildeObj.h"
#include "game/squadrons/EnemyGosth/Enemy_Gosth.h"
#include "tests/game/enemy_stage_fixture.h"

namespace {

using engine::Vec3;

// Runs the child carriers frame by frame and times what they make against a clock read when the
// carrier was spawned. A bare carrier is built from a small template written here, so that its
// class, its children and its leave to spawn are what varies, while the shipped ones come from the
// game's own templates. A carrier lists its children in _child and raises canDestroy once the
// swarm has settled; the tests tell its phases apart by these two. Tests that look children up by
// template name clear one carrier and its swarm away before the next.
class Carriers : public test::EnemyStage {
protected:
    // A bare carrier of the given class over the given child templates.
    engine::Object& carrier(const std::string& kind, const std::string& children, bool canSpawn = true,
                            Vec3 at = {0, 2, 0}) {
        // The running number gives each call a template of its own, so carriers with different
        // fields can be made in one test.
        std::string name = "Carrier" + std::to_string(++made_);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": ")" + kind + R"(", "fields": {"childPref": [)" +
                                                  children + R"(], "canChildSpawn": )" +
                                                  (canSpawn ? "true" : "false") + "}}]}");
        return spawn(name, at);
    }
    game::GhostCarrier& ghost(engine::Object& o) { return *o.getComponent<game::GhostCarrier>(); }

    // Every live object made from one of these templates.
    std::vector<engine::Object*> swarm(std::initializer_list<const char*> names) {
        // Goes by template name and not by carrier, so it also finds children of a carrier that is
        // already gone. Those marked for removal are left out although they are still listed among
        // the objects.
        std::vector<engine::Object*> out;
        for (engine::Object* o : h.world().objects())
            for (const char* n : names)
                if (o->templateName().str() == n && !o->destroyRequested()) out.push_back(o);
        return out;
    }

    int made_ = 0;
};

TEST_F(Carriers, TheSwarmComesTenSecondsInOneTemplateAThirdOfASecondApartThenTheWakesBegin) {
    // The template and the number of children are drawn at random, so several seeds are run and
    // the bounds are checked for each.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::random().reseed(seed);
        engine::Object& c = carrier("Enemy_Gosth", R"("Escort_TargetFollowing", "Escort_36")");
        double t0 = h.time().time();
        std::vector<double> arrivals;
        std::map<std::string, int> byTemplate;
        double wakeOpen = -1;
        // 20 s covers the longest run: the first child at 10 s, 18 more at 0.33 s apart up to
        // 15.94 s, then 2.33 s of settling, which ends at about 18.3 s.
        while (h.time().time() - t0 < 20) {
            std::size_t before = ghost(c)._child.size();
            h.frames(1);
            // New children are appended to _child, so whatever lies past the old size arrived in
            // this frame.
            for (std::size_t i = before; i < ghost(c)._child.size(); ++i) {
                engine::Object* child = ghost(c)._child[i].get();
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(child->parent(), nullptr) << "children are top-level";
                EXPECT_NEAR(child->transform().position().y, 2, 1e-4) << "at the carrier";
                ++byTemplate[child->templateName().str()];
                arrivals.push_back(h.time().time() - t0);
            }
            if (wakeOpen < 0 && ghost(c).canDestroy) wakeOpen = h.time().time() - t0;
        }
        ASSERT_GE(arrivals.size(), 10u) << "seed " << seed;
        EXPECT_LE(arrivals.size(), 19u) << "seed " << seed;
        EXPECT_EQ(byTemplate.size(), 1u) << "one template for the whole swarm";
        // A frame is 1/60 s, so the tolerance is a frame and a half, or 0.025 s.
        EXPECT_NEAR(arrivals.front(), 10, 1.5 / 60);
        for (std::size_t i = 1; i < arrivals.size(); ++i)
            EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 0.33, 1.0 / 60);
        EXPECT_NEAR(wakeOpen - arrivals.back(), 2.33, 2.0 / 60) << "the settling after the last child";
        // The children are top-level and would outlive the carrier, so they are removed one by one
        // before the next seed.
        for (engine::Object* o : swarm({"Escort_TargetFollowing", "Escort_36"}))
            h.world().destroy(*o);
        h.world().destroy(c);
        h.frames(1);
    }
}

TEST_F(Carriers, EachShippedCarrierCarriesAndWakesOnlyItsOwnEscortKind) {
    struct Case {
        const char* carrier;
        const char* own;
    } cases[] = {{"Enemy_Gosth", "Escort_TargetFollowing"},
                 {"Enemy_Gosth_1", "Escort_36"},
                 {"Enemy_Gosth_2", "Escort_37"},
                 {"Enemy_Gosth_3", "Escort_46"},
                 {"Enemy_Gosth_4", "Escort_48"}};
    // Too low to be dived at, and out of the flock's way: the swarm stays whole.
    ship().transform().setPosition(Vec3{2.5f, -4.6f, 0});
    for (const Case& k : cases) {
        // Each carrier runs twice, once with its own escort and once with a foreign one. It
        // carries both, but may wake only its own.
        for (const char* child : {k.own, "Escort_41"}) {
            engine::Object& c = spawn(k.carrier, {1.5f, 1, 0});
            auto& g = ghost(c);
            ASSERT_EQ(g.childPref.size(), 1u);
            EXPECT_EQ(g.childPref[0].name(), k.own) << k.carrier;
            g.childPref = {h.world().findTemplate(child)};  // before its start, as a pack may
            int wakes = 0;
            // 2400 frames, or 40 s: time for the swarm to come out and settle, and then for
            // several wakes.
            for (int f = 0; f < 60 * 40; ++f) {
                h.frames(1);
                // The carrier sets the flag after the frame steps; the escort clears it in the next one.
                for (engine::Object* o : swarm({child}))
                    if (auto* e = o->getComponent<game::EscortFollower>(); e && e->canInvoke) ++wakes;
            }
            // Made a std::string so that the names are compared and not the two pointers.
            if (std::string(child) == k.own) {
                EXPECT_GE(wakes, 4) << k.carrier << " wakes " << child;
            } else {
                EXPECT_EQ(wakes, 0) << k.carrier << " wakes " << child;
            }
            for (engine::Object* o : swarm({child}))
                h.world().destroy(*o);
            h.world().destroy(c);
            h.frames(1);
        }
    }
}

// The 2 s count from whichever comes later, the end of the settling or the loss of the last child.
// In the second case the swarm goes at 25 s, when a bare carrier has long settled, so the carrier
// is due at 25 + 2 = 27 s. In the first it is gone before canDestroy is raised, so the time is
// settled + 2.
TEST_F(Carriers, ACarrierGoesTwoSecondsAfterTheLastOfItsSwarm) {
    struct Case {
        const char* what;
        double killAt;  // seconds after the carrier started
        double removedAt;
    } cases[] = {
        // Gone before the spawning ended: the settling runs out, then the 2 s.
        {"swarm gone while spawning", -1, -1},
        {"swarm gone while waking", 25, 27},
    };
    for (const Case& k : cases) {
        // The same seed for both cases, so that the same draws are behind both timelines.
        engine::random().reseed(7);
        engine::Object& c = carrier("Enemy_Gosth_1", R"("Escort_36")");
        engine::Ref<engine::Object> carried = &c;
        double t0 = h.time().time();
        double settled = -1, gone = -1;
        while (h.time().time() - t0 < 35 && gone < 0) {
            double t = h.time().time() - t0;
            // Holds from the first child until the settling is over. The children are destroyed
            // anew in each of those frames, so later arrivals go as well.
            bool spawning = !ghost(c).canDestroy && !ghost(c)._child.empty();
            if ((k.killAt < 0 && spawning) || (k.killAt >= 0 && t >= k.killAt))
                for (auto& child : ghost(c)._child)
                    if (child) h.world().destroy(*child);
            h.frames(1);
            // The reference empties when the carrier is removed and has to be asked first:
            // ghost(c) on a removed carrier would read freed memory. Setting gone also ends the
            // loop before c is used again.
            if (!carried)
                gone = h.time().time() - t0;
            else if (settled < 0 && ghost(c).canDestroy)
                settled = h.time().time() - t0;
        }
        ASSERT_GT(gone, 0) << k.what;
        double expected = k.killAt < 0 ? settled + 2 : k.removedAt;
        EXPECT_NEAR(gone, expected, 3.0 / 60) << k.what;
    }
}

TEST_F(Carriers, ACarrierThatMayNotSpawnNeverSpawnsWakesOrLeaves) {
    engine::Object& c = carrier("Enemy_Gosth", R"("Escort_TargetFollowing")", false);
    engine::Ref<engine::Object> carried = &c;
    // More than twice the 18.3 s or so that a bare carrier needs at most to spawn its swarm and
    // settle, so a late start would be seen too.
    h.seconds(40);
    ASSERT_TRUE(carried);
    EXPECT_TRUE(ghost(c)._child.empty());
    EXPECT_FALSE(ghost(c).canDestroy);
    EXPECT_FALSE(ghost(c).isRoutineRunning("SelectChild"));
}

TEST_F(Carriers, ChildeObjDropsAtTheRateItDrewOnce) {
    h.world().content().addTemplate("Drop", R"({"name": "Drop", "rotation": 30})");
    // The hatch sits 0.5 below the dropper, so a dropper at y = 1 lets its drops go at y = 0.5.
    // The turn of 30 is on the drop's own template, which shows that a drop does not take the
    // dropper's rotation.
    h.world().content().addTemplate("Dropper", R"({"name": "Dropper", "components": [
        {"component": "ChildeObj", "fields": {"PointSpawnChilde": {"object": "Hatch"}, "Childe": "Drop",
            "repeatingStartRange": [1, 1.5], "shootChildeRange": [0.5, 0.8]}}],
        "children": [{"name": "Hatch", "position": [0, -0.5, 0]}]})");
    engine::Object& d = spawn("Dropper", {1, 1, 0});
    auto* obj = d.getComponent<game::ChildeObj>();
    // Read before a frame has run: both values are drawn when the dropper is made, not at its
    // start.
    EXPECT_GE(obj->repeatingStart, 1);
    EXPECT_LE(obj->repeatingStart, 1.5f);
    EXPECT_GE(obj->shootChilde, 0.5f);
    EXPECT_LE(obj->shootChilde, 0.8f);
    std::vector<double> times;
    double t0 = h.time().time();
    while (h.time().time() - t0 < 5) {
        h.frames(1);
        for (engine::Object* o : newlyOut("Drop")) {
            times.push_back(h.time().time() - t0);
            EXPECT_EQ(o->parent(), nullptr);
            EXPECT_NEAR(o->transform().position().y, 0.5f, 1e-4) << "at the hatch";
            EXPECT_NEAR(o->transform().rotation(), 30, 1e-4) << "turned as its template";
        }
    }
    // Even the slowest draw, a start of 1.5 s and a gap of 0.8 s, drops at 1.5, 2.3, 3.1 and 3.9
    // s, inside the 5 s watched.
    ASSERT_GE(times.size(), 4u);
    EXPECT_NEAR(times[0], obj->repeatingStart, 2.0 / 60)
        << "counted from its start, a frame after it was made";
    // All gaps must match the one value drawn. A new draw for each drop could differ by up to 0.3
    // s, far more than the 0.025 s allowed.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], obj->shootChilde, 1.5 / 60);
}

// Adds a snake with an enemy's life and a brood to the carrier tests. It places three children by
// default, and childNum says how many of the places are used.
class SnakeBrood : public Carriers {
protected:
    engine::Object& snake(float life, int childNum,
                          const std::string& pos = "[-1, 3, 0], [0, 3, 0], [1, 3, 0]") {
        std::string name = "Snake" + std::to_string(++made_);
        // Turned by 45 on its template, so that a child made without a turn can be told from one
        // that kept it.
        h.world().content().addTemplate("Hatchling", R"({"name": "Hatchling", "rotation": 45})");
        // typeChild 1 picks the second entry of childSnake; the null before it shows that an entry
        // which is not picked may be empty.
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": "EnemyController", "fields": {"type": "enemyAttack", "life": )" +
                                                  std::to_string(life) + R"(}},
            {"component": "ChildSpawnSnake", "fields": {"childSnake": [null, "Hatchling"], "typeChild": 1,
                "_ec": {"object": "."}, "pos": [)" +
                                                  pos + R"(], "childNum": )" + std::to_string(childNum) +
                                                  "}}]}");
        return spawn(name, {0, 0, 0});
    }
};

TEST_F(SnakeBrood, HalfTheLifeBeforeTheBonusBringsTheBroodOnceTwoAndAHalfSecondsApart) {
    engine::Object& s = snake(40, 3);
    auto* brood = s.getComponent<game::ChildSpawnSnake>();
    auto* ec = s.getComponent<game::EnemyController>();
    // Holds a life and not a time, whatever its name says: half of 40 is 20, and the brood comes
    // when the life falls below it.
    EXPECT_FLOAT_EQ(brood->timeSpawnChild, 20);
    ec->life = 20;  // not below
    h.seconds(1);
    EXPECT_TRUE(newlyOut("Hatchling").empty());
    ec->life = 19.5f;
    std::vector<std::pair<double, Vec3>> came;
    double t0 = h.time().time();
    // Three children come at about 0, 2.5 and 5 s. A fourth would be due at 7.5 s, so 10 s is long
    // enough to show that none follows.
    while (h.time().time() - t0 < 10) {
        h.frames(1);
        for (engine::Object* o : newlyOut("Hatchling")) {
            came.emplace_back(h.time().time() - t0, o->transform().position());
            EXPECT_EQ(o->parent(), nullptr);
            EXPECT_EQ(o->transform().rotation(), 0) << "unturned";
        }
        ec->life = 40;  // a life that rises again does not re-arm it
    }
    ASSERT_EQ(came.size(), 3u);
    EXPECT_NEAR(came[0].first, 1.0 / 60, 1e-6) << "in the first frame that finds the life low";
    for (std::size_t i = 0; i < came.size(); ++i) {
        // Child i takes place i of the list, so x runs -1, 0, 1 in the order of arrival.
        EXPECT_EQ(came[i].second, (Vec3{static_cast<float>(i) - 1, 3, 0}));
        if (i > 0) {
            EXPECT_NEAR(came[i].first - came[i - 1].first, 2.5, 1.0 / 60);
        }
    }
}

TEST_F(SnakeBrood, APackAskingForMoreThanThePlacesGetsOnePerPlaceWithOneLine) {
    struct Case {
        int childNum;
        std::size_t made;
        int lines;
    } cases[] = {{0, 0, 0}, {2, 2, 0}, {5, 3, 1}};
    for (const Case& k : cases) {
        engine::Object& s = snake(10, 0);
        // Written after the snake is made, because a template that asks for more children than it
        // has places is refused when it is loaded.
        s.getComponent<game::ChildSpawnSnake>()->childNum = k.childNum;  // as a pack writes it
        // The threshold is 10 / 2 = 5, so a life of 1 sets the brood off.
        s.getComponent<game::EnemyController>()->life = 1;
        h.log().clear();
        // Five children at 2.5 s apart would be out by about 10 s, so a fourth or fifth made
        // despite the three places would be counted.
        h.seconds(15);
        EXPECT_EQ(live("Hatchling").size(), k.made) << k.childNum;
        EXPECT_EQ(h.log().countAtLevel(engine::log::Level::Warning), k.lines) << k.childNum;
        for (engine::Object* o : live("Hatchling"))
            h.world().destroy(*o);
        h.world().destroy(s);
        h.frames(1);
    }
}

TEST_F(Carriers, BadCarrierDataIsRefusedNamingTheField) {
    // Each template breaks one rule: an empty childPref, a drop interval that may be 0, a
    // typeChild of 1 with a single entry at index 0, and two children for one place.
    struct Case {
        const char* what;
        const char* json;
        const char* says;
    } cases[] = {
        {"no child templates",
         R"({"name": "T", "components": [{"component": "Enemy_Gosth_2", "fields": {"childPref": []}}]})",
         "childPref"},
        {"a dropper that never waits",
         R"({"name": "T", "components": [{"component": "ChildeObj", "fields": {"Childe": "Escort_36",
             "PointSpawnChilde": {"object": "."}, "repeatingStartRange": [1, 1], "shootChildeRange": [0, 1]}}]})",
         "shootChildeRange"},
        {"a brood of a template it does not have",
         R"({"name": "T", "components": [{"component": "EnemyController"}, {"component": "ChildSpawnSnake",
             "fields": {"childSnake": ["Escort_36"], "typeChild": 1, "_ec": {"object": "."},
             "pos": [[0, 0, 0]], "childNum": 1}}]})",
         "typeChild"},
        {"more children than places",
         R"({"name": "T", "components": [{"component": "EnemyController"}, {"component": "ChildSpawnSnake",
             "fields": {"childSnake": ["Escort_36"], "typeChild": 0, "_ec": {"object": "."},
             "pos": [[0, 0, 0]], "childNum": 2}}]})",
         "childNum"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "Bad" + std::to_string(++n);
        std::string json = c.json;
        // Finds the name by its quotes, so only the whole value "T" matches. Each case gets a name
        // of its own, which the refusal then has to quote.
        json.replace(json.find("\"T\""), 3, "\"" + name + "\"");
        std::string e = refusal(name, json);
        EXPECT_NE(e.find(name), std::string::npos) << c.what << ": " << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << c.what << ": " << e;
    }
}

}  // namespace
