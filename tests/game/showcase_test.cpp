// The hangar's weapon showcase: what one cycle fires for each kind of ship, how long a cycle lasts, and a
// reset that starts the loop afresh instead of beside the one running.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/scene_watcher.h"
#include "game/frontend/IntroSceneScripts/ShipDisplayScript.h"
#include "tests/game/menu_fixture.h"

namespace {

class Showcase : public test::MenuSceneTest {
protected:
    // A ship on display with its muzzles, laser and shield, and the showcase's flags.
    game::ShipDisplayScript& ship(const std::string& flags) {
        std::string points;
        auto list = [](const std::string& prefix, int n) {
            std::string s;
            for (int i = 0; i < n; ++i)
                s += std::string(i ? ", " : "") + "{\"object\": \"Ship/" + prefix + std::to_string(i) + "\"}";
            return "[" + s + "]";
        };
        std::string children;
        for (const char* prefix : {"Gun_", "Side_", "Rocket_"})
            for (int i = 0; i < 6; ++i)
                children += "{\"name\": \"" + std::string(prefix) + std::to_string(i) + "\"},";
        h.world().content().addScene("ShowcaseLab",
                                     R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"component": "Camera"}]}, {"name": "Ship", "components": [{"component": "ShipDisplayScript",
            "fields": {"shotSpawn": )" + list("Gun_", 3) +
                                         R"(, "shotSiderkick": )" + list("Side_", 6) +
                                         R"(, "shotMissili": )" + list("Rocket_", 3) +
                                         R"(, "shot": "ShotDisplay", "rocket": "RocketDisplay",
            "_muzzle": "MuzzleDisplay", "laser": {"object": "Ship/Laser"}, "shield": {"object": "Ship/Shield"})" +
                                         (flags.empty() ? "" : ", " + flags) + R"(}}],
            "children": [)" + children + R"({"name": "Laser"}, {"name": "Shield"}]}]})");
        EXPECT_TRUE(h.loadScene("ShowcaseLab"));
        auto* s = h.world().findFirst<game::ShipDisplayScript>();
        counter_.made.clear();
        h.world().removeWatcher(counter_);
        h.world().addWatcher(counter_);
        return *s;
    }
    ~Showcase() override { h.world().removeWatcher(counter_); }
    int count(const char* name) { return counter_.made[name]; }
    bool laserOn() { return find("Ship/Laser")->activeSelf(); }
    bool shieldOn() { return find("Ship/Shield")->activeSelf(); }
    // Counts the copies made, by template name.
    struct Counter : engine::SceneWatcher {
        std::map<std::string, int> made;
        void copyActivated(engine::Object& root) override { ++made[root.name().str()]; }
    } counter_;
};

TEST_F(Showcase, OneCycleFiresWhatTheShipCarriesThenStartsAgain) {
    struct Case {
        const char* flags;
        int shots, flashes, rockets;
        double cycle;
    };
    const Case cases[] = {
        // 10 volleys of 3 bullets with a flash each; a missile pair three times.
        {"", 30, 30, 6, 8.1},
        {R"("trheeMissle": true)", 30, 30, 15, 8.1},
        // The side-kick step: 10 volleys of 2 with flashes.
        {R"("sideOn": true, "two_Siderkick": true)", 50, 50, 6, 10.1},
        // Two doubles: 10 volleys of 4 without flashes, and no missile pair.
        {R"("sideOn": true, "twoDoubleSiderkick": true)", 70, 30, 0, 10.1},
        {R"("sideOn": true, "twoDoubleSiderkick": true, "trheeMissle": true)", 70, 30, 9, 10.1},
        {R"("sideOn": true, "fourSiderkick": true)", 90, 90, 6, 10.1},
        // Side-kicks without the side-kick step fire nothing of theirs.
        {R"("two_Siderkick": true, "fourSiderkick": true)", 30, 30, 6, 8.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        game::ShipDisplayScript& s = ship(c.flags);
        s.OnDisplayReset();
        play(c.cycle - 0.05);
        EXPECT_EQ(count("ShotDisplay"), c.shots);
        EXPECT_EQ(count("MuzzleDisplay"), c.flashes);
        EXPECT_EQ(count("RocketDisplay"), c.rockets);
        play(1.2);  // the next cycle's first volley
        EXPECT_GT(count("ShotDisplay"), c.shots);
    }
}

TEST_F(Showcase, TheLaserAndTheShieldShowForTheirStep) {
    game::ShipDisplayScript& s = ship("");
    EXPECT_FALSE(laserOn());
    EXPECT_FALSE(shieldOn());
    s.OnDisplayReset();
    play(2.5);
    EXPECT_FALSE(laserOn());
    play(0.2);  // 2.1 s into the cycle the laser step starts, and its beam 0.5 s later
    EXPECT_TRUE(laserOn());
    play(1.5);
    EXPECT_FALSE(laserOn());
    play(3.5);  // the shield step starts at 6.1 s, the shield a second later
    EXPECT_TRUE(shieldOn());
    s.OnDisplayReset();
    EXPECT_FALSE(shieldOn()) << "a reset hides it at once";
}

TEST_F(Showcase, AResetStartsTheLoopAfreshInsteadOfBesideTheOneRunning) {
    game::ShipDisplayScript& s = ship("");
    s.OnDisplayReset();
    play(1.5);
    s.OnDisplayReset();
    s.OnDisplayReset();
    int before = count("ShotDisplay");
    play(8.0);
    EXPECT_EQ(count("ShotDisplay") - before, 30) << "one loop's volleys in a cycle";
}

TEST_F(Showcase, ItsBulletsFlyUpAtTenAndGoAboveTheView) {
    game::ShipDisplayScript& s = ship("");
    s.OnDisplayReset();
    play(1.2);
    engine::Object* bullet = nullptr;
    for (engine::Object* o : h.world().roots())
        if (o->name() == engine::Name("ShotDisplay")) bullet = o;
    ASSERT_TRUE(bullet);
    float y = bullet->transform().position().y;
    engine::Ref<engine::Object> ref(bullet);
    play(0.1);
    EXPECT_NEAR(bullet->transform().position().y - y, 1.0f, 0.25f);
    play(1);
    EXPECT_FALSE(ref) << "removed above the top of the view";
}

}  // namespace
