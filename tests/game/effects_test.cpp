// The effects that end their own object: flashes, hits and explosions switch off (back to their pool) after
// their time, objects below the view are removed, the mine and its children, the line between two objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/body.h"
#include "engine/render/line.h"
#include "engine/ui/slider.h"
#include "game/core/ExplosionDestroy.h"
#include "game/core/MineChildsScript.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Object;
using engine::Ref;

// Each test writes its own templates and scenes as JSON, so the times and speeds it checks stand
// beside the checks. Objects are held through Ref, which turns false once its object is destroyed;
// that tells a destroyed effect from one merely switched off.
class Effects : public test::GameTest {
protected:
    // A scene with a camera only (the view from -5 to 5 in y), and the given templates.
    void enterBareScene() {
        h.world().content().addScene("Bare", R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"component": "Camera"}]}]})");
        ASSERT_TRUE(h.loadScene("Bare"));
    }
    // The pieces are pasted in as raw JSON: components is the inside of the array, without its
    // brackets, and extra follows the closing bracket, so it has to bring its own leading comma,
    // as the mine's list of children does.
    void addTemplate(const std::string& name, const std::string& components, const std::string& extra = "") {
        h.world().content().addTemplate(
            name, R"({"name": ")" + name + R"(", "components": [)" + components + "]" + extra + "}");
    }
    Ref<Object> make(const std::string& name, engine::Vec3 at = {}) {
        return h.world().instantiate(h.world().findTemplate(name), at);
    }
};

TEST_F(Effects, FlashesAndHitsSwitchThemselvesOffAfterTheirTime) {
    enterBareScene();
    addTemplate("Flash", R"({"component": "Muzzle", "fields": {"disableTime": 0.3}})");
    addTemplate("Hit", R"({"component": "HitPlayer", "fields": {"hitTime": 0.5}})");
    struct Case {
        const char* name;
        int frames;  // of its time
    };
    // At 60 frames a second, 0.3 s is 18 frames and 0.5 s is 30.
    for (const Case& c : {Case{"Flash", 18}, Case{"Hit", 30}}) {
        SCOPED_TRACE(c.name);
        Ref<Object> o = make(c.name);
        // Twice: handed out again, it counts its time again.
        for (int use = 0; use < 2; ++use) {
            o->setActive(true);
            // Stops one frame short of the time, then goes one frame past it. For the flash that
            // is frame 17, still on, and frame 19, off, so a rounding error in the summed frame
            // times cannot decide the result.
            h.frames(c.frames - 1);
            EXPECT_TRUE(o->activeSelf());
            h.frames(2);
            // The reference must still hold: the effect switches off but is not destroyed, or it
            // could not be used a second time.
            ASSERT_TRUE(o);
            EXPECT_FALSE(o->activeSelf());
        }
    }
}

// The same template ends in two ways: made in a scene without a pool it is destroyed, handed out
// by the pool it is only switched off. Both are checked after 19 frames, one more than the 18 of
// its 0.3 s.
TEST_F(Effects, AnIntroFlashIsDestroyedUnlessItIsPooled) {
    enterBareScene();
    addTemplate("IntroFlash", R"({"component": "Muzzle", "fields": {"disableTime": 0.3, "isIntro": true}})");
    Ref<Object> loose = make("IntroFlash");
    // A pool of one kind serves to hold one.
    h.world().content().addScene("FlashPool", R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [{"component": "Camera"}]},
        {"name": "Pool", "components": [{"component": "PoolObjectBulletEnemy", "fields": {
            "prefabBullet": ["IntroFlash"], "istanceNumberBullet_1": 1}}]}]})");
    h.frames(19);
    EXPECT_FALSE(loose);

    ASSERT_TRUE(h.loadScene("FlashPool"));
    h.frames(1);
    Ref<Object> pooled = game::PoolObjectBulletEnemy::instance->GetObject_Enemy_BulletEnemyArcYellow_1();
    pooled->setActive(true);
    h.frames(19);
    ASSERT_TRUE(pooled);
    EXPECT_FALSE(pooled->activeSelf());
}

// The volume is 0.2 below the setting in both cases: 0.7 gives 0.5, and 0.4 gives 0.2. The pooled
// copy was made while 0.7 held, so neither moving the slider nor switching the copy on changes it;
// only a copy made afterwards takes the new setting.
TEST_F(Effects, AnExplosionKeepsTheEffectsVolumeOfItsMaking) {
    enterWorld("Level_1", [](game::GameManagerGlobal& g) { g.volumeSounds = 0.7f; });
    Object& pooled = game::PoolObject::instance->GetObject_Explosion_1();
    EXPECT_NEAR(pooled.getComponent<game::ExplosionDestroy>()->volume(), 0.5f, 1e-5);
    at("Canvas/OptionsMenu/SliderSound")->getComponent<engine::ui::Slider>()->setValue(0.4f);
    pooled.setActive(true);
    EXPECT_NEAR(pooled.getComponent<game::ExplosionDestroy>()->volume(), 0.5f, 1e-5);
    Ref<Object> fresh = make("Explosion_1");
    EXPECT_NEAR(fresh->getComponent<game::ExplosionDestroy>()->volume(), 0.2f, 1e-5);

    // Both end after two seconds: the pooled one switched off, a special one destroyed.
    Ref<Object> special = make("ExplosionShip");
    // No frame has run since both explosions began, so one clock serves both: 1.9 s is just short
    // of their two seconds and 2.1 s just past.
    h.seconds(1.9);
    EXPECT_TRUE(pooled.activeSelf());
    EXPECT_TRUE(special);
    h.seconds(0.2);
    EXPECT_FALSE(pooled.activeSelf());
    EXPECT_FALSE(special);
}

TEST_F(Effects, ObjectsBelowTheViewGoHalfASecondAfterTheyPassTheLine) {
    enterBareScene();
    addTemplate("Falling", R"({"component": "Object_Destroy"})");
    addTemplate("Meteor", R"({"component": "MeteorsDestroy"})");
    struct Case {
        const char* name;
        float line;  // below the bottom edge, -5
    };
    for (const Case& c : {Case{"Falling", 1}, Case{"Meteor", 0.5f}}) {
        SCOPED_TRACE(c.name);
        // The two copies stand 0.01 either side of the line. For Falling the line is -5 - 1 = -6,
        // so they are at -5.99 and -6.01; for Meteor it is -5.5. They have no body, so they stay
        // where they are put.
        Ref<Object> above = make(c.name, {0, -5 - c.line + 0.01f, 0});
        Ref<Object> below = make(c.name, {0, -5 - c.line - 0.01f, 0});
        // Thirty frames are the half second. If each new request restarted the wait, the object
        // would never go.
        h.frames(30);  // asked again every frame, the first request stands
        EXPECT_TRUE(below);
        h.frames(2);
        EXPECT_FALSE(below);
        EXPECT_TRUE(above);
        // The upper copy would otherwise live on into the next case.
        h.world().destroy(*above);
        h.frames(1);
    }
}

TEST_F(Effects, AMineBurstsIntoTenChildrenThatFlyUpWithoutATarget) {
    enterBareScene();
    addTemplate("Boom", R"({"component": "HitPlayer", "fields": {"hitTime": 0.1}})");
    addTemplate("MineChild", R"({"component": "Body", "fields": {"kind": "kinematic"}},
        {"component": "MineChildsScript",
         "fields": {"speedMineChild": 3, "rotateSpeed": 5, "targets": "Enemy"}})");
    std::string points, children;
    // Builds ten named children and the ten references to them, in step: P0 at x = -0.45, then
    // every 0.1 up to P9 at 0.45. The comma goes before every entry but the first, to keep the
    // JSON valid.
    for (int i = 0; i < 10; ++i) {
        points += std::string(i ? ", " : "") + R"({"object": "P)" + std::to_string(i) + R"("})";
        children += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) +
                    R"(", "position": [)" + std::to_string(i * 0.1 - 0.45) + ", 0, 0]}";
    }
    addTemplate("Mine",
                R"({"component": "Body", "fields": {"kind": "kinematic"}},
        {"component": "MineScript", "fields": {"childMine": "MineChild", "explosion": "Boom",
         "pointSpawnChild": [)" +
                    points + "]}}",
                R"(, "children": [)" + children + "]");
    Ref<Object> mine = make("Mine", {0, -3, 0});
    h.frames(2);
    // The template gives no speed, so this one comes from the script.
    EXPECT_NEAR(mine->getComponent<engine::Body>()->velocity.y, 3.5f, 1e-5);
    ASSERT_TRUE(stepUntil([&mine] { return !mine; }, 90));  // its fuse is 0.8 to 1.4 s
    EXPECT_GE(h.time().time(), 0.8);
    h.frames(1);  // the children start
    auto kids = h.world().findAll<game::MineChildsScript>();
    ASSERT_EQ(kids.size(), 10u);
    Ref<Object> child = kids[0]->object();
    // Nothing tagged Enemy is in this scene, so the child has nothing to turn towards: it keeps
    // rotation 0 and flies straight up at its speedMineChild of 3.
    EXPECT_EQ(child->getComponent<engine::Body>()->velocity, (engine::Vec2{0, 3}));
    EXPECT_NEAR(child->transform().rotation(), 0, 1e-4);
    // Brackets the child's life of about five seconds: there after 4.8 s, gone after 5.1 s.
    h.seconds(4.8);
    EXPECT_TRUE(child);
    h.seconds(0.3);
    EXPECT_FALSE(child);
}

TEST_F(Effects, ALineJoinsItsTwoObjectsEveryFrame) {
    h.world().content().addScene("Line", R"({"objects": [
        {"name": "A", "position": [1, 2, 0]}, {"name": "B", "position": [-3, 0, 0]},
        {"name": "Line", "components": [{"component": "Line"},
         {"component": "LineDraw", "fields": {"origine": {"object": "A"}, "meta": {"object": "B"}}}]}]})");
    ASSERT_TRUE(h.loadScene("Line"));
    // B is moved after loading, so the line's second point can only be right if the positions are
    // read again and not kept from the scene's start.
    h.world().find("B")->transform().setPosition(engine::Vec3{4, 4, 0});
    h.frames(1);
    auto* line = h.world().find("Line")->getComponent<engine::render::Line>();
    ASSERT_EQ(line->pointCount(), 2);
    EXPECT_EQ(line->point(0), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(line->point(1), (engine::Vec3{4, 4, 0}));
}

}  // namespace
