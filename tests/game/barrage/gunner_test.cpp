// The gun: its pattern with the values it is made with, its fans, magazine, shot clock and aim, and that
// switching it off and on carries on where it stood.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/Barrage/Gunner.h"
#include "tests/game/barrage/barrage_fixture.h"

namespace {

using game::Gunner;

// Fires guns built from small templates and compares the bullets they leave in the world with
// headings, speeds, waits and frame numbers worked out by hand. A shot goes out from every
// launcher in the fan, and each launcher fires a volley; the shot clock decides when, the magazine
// whether, and aim, swing, turning and jitter decide where. Tests either keep the default pattern
// or use plainGun to switch the moving parts off and look at one rule. Shots are found by counting
// bullets before and after a frame, so leftovers from an earlier gun must be cleared first.
class Guns : public test::BarrageTest {
protected:
    Guns() {
        // Jitter is drawn at random, so a fixed seed makes each run repeat the same shots.
        engine::random().reseed(3);
        // Long-lived bullets, so every one a gun made is still there to count.
        addBullet("Shot", R"("life": 1000, "minLife": 1000)");
    }
    // A gun at the origin with these Gunner fields (the inside of a JSON object) besides its bullet.
    Gunner& gun(const std::string& fields = "", engine::Vec3 at = {}) {
        std::string name = "Gun" + std::to_string(++guns_);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": "Gunner", "fields": {"bullet": "Shot")" +
                                                  (fields.empty() ? "" : ", " + fields) + "}}]}");
        return component<Gunner>(spawn(name, at));
    }
    // A gun that fires its pattern plainly: no jitter, swing, turning or aim.
    Gunner& plainGun(const std::string& fields) {
        return gun(R"("buckshotAngle": 0, "waveCycle": 0, "shooterAngleSpeed": 0, "aimingInterval": -1, )" +
                   fields);
    }
    // Bullets made in each of the next n frames.
    std::vector<int> shotsPerFrame(int n) {
        // The numbers are bullets, not shots: a default gun adds 16 in a firing frame. They are
        // right as long as no bullet disappears during the count, which the long lives in the
        // constructor ensure.
        std::vector<int> made;
        std::size_t before = bullets().size();
        for (int i = 0; i < n; ++i) {
            h.frames(1);
            std::size_t now = bullets().size();
            made.push_back(static_cast<int>(now - before));
            before = now;
        }
        return made;
    }
    // Frame numbers (from 1) of the frames that fired.
    static std::vector<int> firingFrames(const std::vector<int>& made) {
        std::vector<int> frames;
        for (std::size_t i = 0; i < made.size(); ++i)
            if (made[i] > 0) frames.push_back(static_cast<int>(i) + 1);
        return frames;
    }
    std::vector<float> headings() {
        std::vector<float> out;
        for (auto* b : bullets())
            out.push_back(b->Angle());
        return out;
    }

    int guns_ = 0;
};

TEST_F(Guns, TheValuesItIsMadeWithFireFourFansOfFourVolleysEveryThreeTenthsOfASecond) {
    gun(R"("buckshotAngle": 0, "waveCycle": 0)");
    h.frames(1);
    auto made = bullets();
    ASSERT_EQ(made.size(), 16u);
    // Four launchers share a spray of 90 degrees centred on 180, so they stand 90 / 3 = 30 degrees
    // apart, from 135 to 225.
    const float fan[] = {135, 165, 195, 225};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(testing::Message() << "launcher " << i << ", volley bullet " << j);
            // Bullets come launcher by launcher, each with its full volley, so bullet 6 is
            // launcher 1's third: heading 165, speed 5, acceleration 3.
            game::BulletComponent& b = *made[i * 4 + j];
            EXPECT_FLOAT_EQ(b.Angle(), fan[i]);
            EXPECT_FLOAT_EQ(b.object().transform().rotation(), fan[i]);
            EXPECT_FLOAT_EQ(b.speed, 3.0f + j);
            EXPECT_FLOAT_EQ(b.acceleration, 1.0f + j);
            EXPECT_FLOAT_EQ(b.angularSpeed, 10);
            EXPECT_FLOAT_EQ(b.WaitTime(), 0);
            EXPECT_FLOAT_EQ(b.object().transform().position().z, 0.1f) << "spawned just behind the gun";
            EXPECT_EQ(b.object().parent(), nullptr) << "free: it does not follow the gun";
        }
}

TEST_F(Guns, EachLauncherJittersOnceAShotAndTheSwingAndTurningMoveThePattern) {
    gun();
    h.frames(1);
    auto first = headings();
    ASSERT_EQ(first.size(), 16u);
    const float fan[] = {135, 165, 195, 225};
    bool jittered = false;
    for (int i = 0; i < 4; ++i) {
        for (int j = 1; j < 4; ++j)
            EXPECT_EQ(first[i * 4 + j], first[i * 4]) << "one draw per launcher and shot";
        EXPECT_LE(std::abs(first[i * 4] - fan[i]), 5.0f);
        // One launcher off its plain heading is enough: a single draw could happen to be 0, and
        // the limit of 5 alone would also pass with no jitter at all.
        jittered |= first[i * 4] != fan[i];
    }
    EXPECT_TRUE(jittered);
    // The second shot, 0.3 s on: the pattern has turned by 90 degrees a second and swung by
    // 30 * sin(2 pi 0.3) / 2; jitter stays within 5.
    h.frames(18);
    auto all = headings();
    ASSERT_EQ(all.size(), 32u);
    const float t = 18 * kDt;
    // At 0.3 s this is 27 degrees of turning plus 15 * sin(108 degrees) = 14.3 of swing, about
    // 41.3 in all. The extra half degree allowed below covers a shot that falls a frame off.
    const float shift = 90 * t + 15 * std::sin(2 * engine::kPi * t);
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(std::abs(all[16 + i * 4] - (fan[i] + shift)), 5.0f + 0.5f) << i;
}

TEST_F(Guns, TenShotsThenASecondsReloadAndTheFirstAimAtTenSeconds) {
    Gunner& g = gun();
    ship({3, 0, 0});
    // Ten shots end at about 2.7 s and the eleventh comes 1.3 s later, near 4 s, so 5 s of frames
    // are enough to see the whole reload.
    auto frames = firingFrames(shotsPerFrame(300));
    ASSERT_GE(frames.size(), 11u);
    for (int k = 1; k < 10; ++k)
        EXPECT_NEAR((frames[k] - frames[k - 1]) * kDt, 0.3f, 1.5f * kDt) << k;
    EXPECT_NEAR((frames[10] - frames[9]) * kDt, 0.3f + 1.0f, 2.5f * kDt) << "the reload holds the shot clock";
    EXPECT_EQ(g.shooterAngle, 180);
    // Frame 594 is 9.9 s and frame 606 is 10.1 s, one on each side of the first aim. Until then
    // the gun keeps its default centre of 180 although a ship is already there.
    h.frames(594 - 300);
    EXPECT_EQ(g.shooterAngle, 180) << "no aim before 10 s";
    h.frames(12);
    EXPECT_FLOAT_EQ(g.shooterAngle, -90) << "aimed at the ship, to the right";
}

TEST_F(Guns, FansFullCirclesSingleLaunchersAndVolleys) {
    struct Case {
        const char* what;
        std::string fields;
        std::vector<float> headings;
        std::vector<float> waits;
    };
    // A full circle starts at the centre heading and steps by 360 / 4, while a smaller fan is
    // centred on it and includes both ends: three over 90 give 180 - 45, 180 and 180 + 45.
    // Headings are not wrapped, hence 450. A single launcher has no gap to divide the fan by and
    // fires straight along the centre.
    const Case cases[] = {
        {"a full circle shares it evenly", R"("sprayAngle": 360, "volleyShot": 1)", {180, 270, 360, 450}, {}},
        {"so does minus a full circle", R"("sprayAngle": -360, "volleyShot": 1)", {180, 270, 360, 450}, {}},
        {"three over a fan of 90", R"("multipleLauncher": 3, "volleyShot": 1)", {135, 180, 225}, {}},
        {"one launcher has no fan", R"("multipleLauncher": 1, "volleyShot": 1)", {180}, {}},
        {"no launcher fires nothing", R"("multipleLauncher": 0)", {}, {}},
        {"a volley of none is a volley of one", R"("multipleLauncher": 1, "volleyShot": 0)", {180}, {}},
        {"a volley steps its headings and delays",
         R"("multipleLauncher": 1, "volleyShot": 3, "angleVariation": 5, "volleyInverval": 0.1)",
         {180, 185, 190},
         {0, 0.1f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gunner& g = plainGun(c.fields);
        h.frames(1);
        auto made = bullets();
        ASSERT_EQ(made.size(), c.headings.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_FLOAT_EQ(made[i]->Angle(), c.headings[i]) << i;
            // Cases without a list of waits leave them unchecked.
            if (!c.waits.empty()) {
                EXPECT_FLOAT_EQ(made[i]->WaitTime(), c.waits[i]) << i;
            }
        }
        // The gun raises a volley of 0 to 1 in its own field, so the change can be read back here
        // and is not confined to the shot.
        EXPECT_GE(g.volleyShot, 1);
        h.world().destroy(g.object());
        for (auto* b : made)
            h.world().destroy(b->object());
        h.frames(1);
    }
}

TEST_F(Guns, TheMagazine) {
    {
        SCOPED_TRACE("no launcher still spends its shots");
        Gunner& g = plainGun(R"("multipleLauncher": 0)");
        h.frames(1);
        // Ammunition is spent per shot, not per bullet: the default 10 drop to 9 though nothing
        // was launched.
        EXPECT_EQ(g.ammoLeft(), 9);
        EXPECT_TRUE(bullets().empty());
        h.world().destroy(g.object());
    }
    {
        SCOPED_TRACE("an unlimited magazine never reloads");
        Gunner& g = plainGun(R"("ammoNumber": 0, "multipleLauncher": 1, "volleyShot": 1)");
        auto frames = firingFrames(shotsPerFrame(360));
        // Shots at 0, 0.3 and so on up to 5.7 s make 20 in 6 s. With a magazine of ten, a
        // one-second reload would have cost some of them.
        EXPECT_EQ(frames.size(), 20u);
        h.world().destroy(g.object());
    }
    h.frames(1);
    for (auto* b : bullets())
        h.world().destroy(b->object());
    {
        SCOPED_TRACE("a negative magazine never fires");
        Gunner& g = plainGun(R"("ammoNumber": -1)");
        EXPECT_TRUE(firingFrames(shotsPerFrame(300)).empty());
        h.world().destroy(g.object());
    }
    {
        SCOPED_TRACE("the frame that ends a reload fires when the clock is due");
        Gunner& g = plainGun(R"("ammoNumber": 2, "reloadTime": 0.5, "shootInterval": 0, "multipleLauncher": 1,
                                "volleyShot": 1)");
        std::vector<int> made;
        for (int i = 0; i < 80; ++i) {
            made.push_back(static_cast<int>(shotsPerFrame(1)[0]));
            // A refill to 2 is followed by a shot within the same frame, so after any frame the
            // count reads 1 or 0, never the full 2.
            EXPECT_NE(g.ammoLeft(), 2) << "a refilled magazine shot in the same frame, frame " << i + 1;
        }
        auto frames = firingFrames(made);
        ASSERT_GE(frames.size(), 4u);
        EXPECT_EQ(frames[0], 1);
        EXPECT_EQ(frames[1], 2);
        // The magazine empties on frame 2 and the reload takes 0.5 s; one more frame is allowed
        // for where the reload starts and ends. The next two shots again come on neighbouring
        // frames.
        EXPECT_NEAR((frames[2] - frames[1]) * kDt, 0.5f + kDt, 1.5f * kDt);
        EXPECT_EQ(frames[3], frames[2] + 1);
    }
}

TEST_F(Guns, TheShotClock) {
    {
        SCOPED_TRACE("a shot interval of 0 fires once a frame, also while time stands still");
        Gunner& g =
            plainGun(R"("shootInterval": 0, "ammoNumber": 0, "multipleLauncher": 1, "volleyShot": 1)");
        // An interval of 0 must not send the catch-up into an endless loop, so it means one shot
        // per frame. As no time needs to pass, a time scale of 0 does not stop it.
        EXPECT_EQ(shotsPerFrame(3), (std::vector<int>{1, 1, 1}));
        h.time().setTimeScale(0);
        EXPECT_EQ(shotsPerFrame(3), (std::vector<int>{1, 1, 1}));
        h.time().setTimeScale(1);
        h.world().destroy(g.object());
    }
    h.frames(1);
    for (auto* b : bullets())
        h.world().destroy(b->object());
    // Runs one frame so that the destroyed bullets are gone before the next starting count is
    // taken; the exact numbers below would otherwise be too low.
    h.frames(1);
    {
        SCOPED_TRACE("a long frame catches up every shot it fell behind, all alike");
        plainGun(R"("shootInterval": 0.1, "ammoNumber": 0, "shooterAngleSpeed": 90, "multipleLauncher": 1,
                    "volleyShot": 1)");
        h.time().setTimeScale(21);  // frames of 0.35 s
        EXPECT_EQ(shotsPerFrame(1)[0], 1);
        auto before = bullets().size();
        // The frame of 0.35 s holds three whole intervals of 0.1 s, so three shots are fired at
        // once.
        EXPECT_EQ(shotsPerFrame(1)[0], 3);
        auto made = bullets();
        for (std::size_t i = before + 1; i < made.size(); ++i) {
            // The gun turns at 90 degrees a second, so shots given their own moments would differ
            // by 9 degrees. Equal headings show that the whole batch uses the state of that one
            // frame.
            EXPECT_EQ(made[i]->Angle(), made[before]->Angle());
            EXPECT_EQ(made[i]->object().transform().position(),
                      made[before]->object().transform().position());
        }
    }
}

TEST_F(Guns, Aiming) {
    struct Case {
        const char* what;
        std::string fields;
        engine::Vec3 shipAt;
        float expected;
    };
    // A heading runs left from straight up, so (-2, 2) is 45 and (2, -2) is -135. A ship on the
    // gun itself gives 0, while one out of range leaves the default 180 untouched.
    const Case cases[] = {
        {"at the ship, to the left", R"("aimingInterval": 0)", {-2, 2, 0}, 45},
        {"at the ship, below to the right", R"("aimingInterval": 0)", {2, -2, 0}, -135},
        {"straight above", R"("aimingInterval": 0)", {0, 4, 0}, 0},
        {"at the gun itself", R"("aimingInterval": 0)", {0, 0, 0}, 0},
        {"out of range", R"("aimingInterval": 0)", {1000, 0, 0}, 180},
        {"never, with a negative interval", R"("aimingInterval": -1, "shooterAngle": 33)", {2, 0, 0}, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& s = ship(c.shipAt);
        Gunner& g = gun(c.fields + R"(, "multipleLauncher": 0)");
        h.frames(2);
        EXPECT_FLOAT_EQ(g.shooterAngle, c.expected);
        // The ship is removed with its gun, or the next gun could find a target left over from
        // this case.
        h.world().destroy(s);
        h.world().destroy(g.object());
        h.frames(1);
    }
    {
        SCOPED_TRACE("every frame at interval 0, at the last ship made");
        ship({-3, 0, 0});
        engine::Object& last = ship({3, 0, 0});
        Gunner& g = gun(R"("aimingInterval": 0, "multipleLauncher": 0)");
        h.frames(1);
        EXPECT_FLOAT_EQ(g.shooterAngle, -90);
        // Moving the ship and not the gun shows that the target's position is read again each
        // frame: straight below is 180.
        last.transform().setPosition({0, -3, 0});
        h.frames(1);
        EXPECT_FLOAT_EQ(g.shooterAngle, 180);
    }
}

TEST_F(Guns, SwitchedOffAndOnItCarriesOnAndItsSwitchAndConnectionWork) {
    Gunner& g = plainGun(R"("shooterAngleSpeed": 90, "multipleLauncher": 1, "volleyShot": 1)");
    engine::Object& barrel = h.make("Barrel");
    g.Connect(&barrel);
    // No frame has run since Connect, so connecting turns the object to the gun's centre at once.
    EXPECT_FLOAT_EQ(barrel.transform().rotation(), 180);
    h.frames(20);  // two shots
    ASSERT_EQ(g.ammoLeft(), 8);
    const float turned = g.turningOffset();
    g.object().setActive(false);
    h.frames(60);
    g.object().setActive(true);
    EXPECT_EQ(g.ammoLeft(), 8) << "the set-up does not run again";
    EXPECT_EQ(g.turningOffset(), turned);
    // Shots fell at 0 and 0.3 s and the gun was switched off at 0.333 s, so about 0.27 s of the
    // interval remained. Twenty frames are enough for the next shot, whereas a restarted clock
    // would have fired on the first.
    auto frames = firingFrames(shotsPerFrame(20));
    ASSERT_FALSE(frames.empty());
    EXPECT_GT(frames[0], 1) << "the shot clock goes on from where it stood";

    g.SetFire(false);
    const float held = g.turningOffset();
    EXPECT_TRUE(firingFrames(shotsPerFrame(60)).empty());
    // Holding fire stops the turning as well as the shots, so the pattern resumes from the same
    // angle.
    EXPECT_EQ(g.turningOffset(), held);
    g.SetFire(true);
    g.shooterAngle = 45;
    h.frames(1);
    // The turning offset is not 0 by now, yet the barrel reads exactly 45: it follows shooterAngle
    // alone, without the turning added to the bullets.
    EXPECT_FLOAT_EQ(barrel.transform().rotation(), 45) << "the connected object follows the centre";
}

}  // namespace
