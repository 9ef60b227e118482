// The two lateral members on a countdown: when their attacks begin, the spinning stream (its volleys,
// interval, tint and spin), the rest rate after it, member 42's laser sweep at even odds, and a stream
// without a ship.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/enemies/AI/RotateObject.h"
#include "tests/game/squadrons/lateral_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// One attack as seen from outside.
struct Attack {
    int start = -1, end = -1;  // frames: `shot` set, and the countdown drawn again
    bool laser = false;
    int spinOn = -1, spinOff = -1, laserOn = -1, laserOff = -1, effectsOn = -1, effectsOff = -1;
    int isShotOff = -1;
    float spinRate = 0;  // while spinning
    float restRate = 0;  // at the end
    std::vector<int> volleyFrames;
    int bullets = 0, flashes = 0;
    engine::Color tint;
    Vec3 bulletScale, flashScale;
    float timeForShot = 0;  // drawn at the end
    float turnPerFrame = 0;
    float travelled = 0;  // while it spun
};

class LateralTimed : public test::LateralStage {
protected:
    // Flashes stand still and last about as long as the shortest interval, so one may be taken again the
    // frame it goes out: every flash that is new or stands somewhere else now was put out this frame.
    std::vector<engine::Object*> flashesPut() {
        std::vector<engine::Object*> out;
        std::map<engine::Object*, Vec3> now;
        for (engine::Object* o : live("MuzzleEnemyRed")) {
            auto it = flashAt_.find(o);
            if (it == flashAt_.end() || (it->second - o->transform().position()).length() > 1e-5f)
                out.push_back(o);
            now[o] = o->transform().position();
        }
        flashAt_ = std::move(now);
        return out;
    }
    std::map<engine::Object*, Vec3> flashAt_;

    std::vector<Attack> attacks(engine::Object& e, double seconds) {
        std::vector<Attack> out;
        auto& t = timed(e);
        auto& spinner = *e.getComponent<game::RotateObject>();
        // Only member 42 has the laser child as its laser.
        engine::Object& laser = t.laser ? *t.laser : *e.findChild("Fx");
        engine::Object& fx = *e.findChild("Fx");
        Attack* a = nullptr;
        float lastRot = 0;
        Vec3 lastPos = e.transform().position();
        int lastVolley = -1;
        for (int f = 1; f <= seconds * 60; ++f) {
            bool wasCan = t.isCanShots;
            h.frames(1);
            auto bullets = newlyOut("BulletEnemy_1");
            auto flashes = flashesPut();
            if (wasCan && !t.isCanShots) {
                out.emplace_back();
                a = &out.back();
                a->start = f;
            }
            if (a && a->end < 0) {
                if (spinner.enabled() && a->spinOn < 0) {
                    a->spinOn = f;
                    a->spinRate = spinner.rotazioneSpeed;
                }
                if (!spinner.enabled() && a->spinOn >= 0 && a->spinOff < 0) {
                    a->spinOff = f;
                    a->restRate = spinner.rotazioneSpeed;
                }
                if (spinner.enabled() && a->spinOn < f) {
                    a->turnPerFrame = std::fmod(e.transform().rotation() - lastRot + 360, 360);
                    a->travelled += (e.transform().position() - lastPos).length();
                }
                if (t.laser && laser.activeSelf() && a->laserOn < 0) a->laserOn = f, a->laser = true;
                if (!laser.activeSelf() && a->laserOn >= 0 && a->laserOff < 0) a->laserOff = f;
                if (fx.activeSelf() && a->effectsOn < 0) a->effectsOn = f;
                if (!fx.activeSelf() && a->effectsOn >= 0 && a->effectsOff < 0) a->effectsOff = f;
                if (!animBool(e, "isShot") && a->isShotOff < 0 && f > a->start) a->isShotOff = f;
                for (engine::Object* b : bullets) {
                    ++a->bullets;
                    a->tint = b->getComponent<engine::render::Sprite>()->color;
                    a->bulletScale = b->transform().localScale();
                    if (lastVolley != f) a->volleyFrames.push_back(f);
                    lastVolley = f;
                }
                for (engine::Object* m : flashes) {
                    ++a->flashes;
                    a->flashScale = m->transform().localScale();
                }
                if (t.isCanShots) {
                    a->end = f;
                    a->timeForShot = t.timeForShot;
                }
            }
            lastRot = e.transform().rotation();
            lastPos = e.transform().position();
        }
        return out;
    }
};

TEST_F(LateralTimed, TheStreamsOfFortyOneAndFortyTwo) {
    struct Case {
        const char* member;
        int volleysLow, volleysHigh;
        double intervalLow, intervalHigh;
        engine::Color tint;  // 42 keeps the bullet's own colour
    } cases[] = {{"Enemy_41_Lateral", 50, 149, 0.05, 0.1, {0.94f, 0.45f, 1, 1}},
                 {"Enemy_42_Lateral", 50, 80, 0.075, 0.125, {1, 0x4C / 255.0f, 0x8C / 255.0f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Back and forth across the middle, so that the bullets leave the view far from the muzzles.
        engine::Object& e =
            lateral(c.member, R"("pathPoints": [[-0.5, 0], [0.5, 0]], "speed": 1)", {-3, 0, 0});
        h.frames(1);
        EXPECT_FALSE(e.getComponent<game::RotateObject>()->enabled());
        EXPECT_GE(timed(e).timeForShot, 4.5f - 1.0f / 60);
        EXPECT_LE(timed(e).timeForShot, 6.5f);
        auto all = attacks(e, 90);
        int streams = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Attack& a = all[i];
            if (a.laser || a.end < 0) continue;
            ++streams;
            int volleys = static_cast<int>(a.volleyFrames.size());
            EXPECT_GE(volleys, c.volleysLow);
            EXPECT_LE(volleys, c.volleysHigh);
            EXPECT_EQ(a.bullets, 2 * volleys);
            EXPECT_EQ(a.flashes, 2 * volleys);
            double interval = (a.volleyFrames.back() - a.volleyFrames.front()) / 60.0 / (volleys - 1);
            EXPECT_GE(interval, c.intervalLow - 1e-3);
            EXPECT_LE(interval, c.intervalHigh + 1.0 / 60);
            // Spinning from 1 s after the start, the first volley an interval later.
            EXPECT_NEAR(a.spinOn - a.start, 60, 2);
            EXPECT_GE(a.spinRate, 9);
            EXPECT_LE(a.spinRate, 14);
            EXPECT_EQ(a.spinRate, std::round(a.spinRate));
            EXPECT_NEAR(a.turnPerFrame, a.spinRate * 0.15f, 1e-3) << "it turns the whole enemy";
            EXPECT_GT(a.travelled, 0.1f) << "and flies on along its path";
            EXPECT_EQ(a.restRate, 8);
            EXPECT_NEAR(a.spinOff - a.volleyFrames.back(), 12, 2);  // 0.2 s after the last volley
            EXPECT_NEAR(a.isShotOff - a.spinOff, 30, 2);
            EXPECT_NEAR(a.end - a.isShotOff, 60, 2);
            EXPECT_GE(a.timeForShot, 3.5f - 1.0f / 60);
            EXPECT_LE(a.timeForShot, 5);
            EXPECT_NEAR(a.tint.r, c.tint.r, 1e-3);
            EXPECT_NEAR(a.tint.g, c.tint.g, 1e-3);
            EXPECT_NEAR(a.tint.b, c.tint.b, 1e-3);
            EXPECT_EQ(a.bulletScale, (Vec3{1.4f, 0.425f, 1}));
            EXPECT_EQ(a.flashScale, (Vec3{1.4f, 1.4f, 1}));
            if (i + 1 < all.size()) {  // the countdown runs again from the end of the run
                double wait = (all[i + 1].start - a.end) / 60.0;
                EXPECT_GE(wait, 3.5 - 0.05);
                EXPECT_LE(wait, 5 + 0.05);
            }
        }
        EXPECT_GE(streams, 1);
        if (c.member == std::string("Enemy_41_Lateral")) {
            ASSERT_FALSE(all.empty());
            EXPECT_GE(all[0].start, 4.5 * 60);
            EXPECT_LE(all[0].start, 6.5 * 60 + 2);
        }
        clear(e);
    }
}

TEST_F(LateralTimed, FortyTwoSweepsWithItsLaserAtEvenOddsAtTheRateItHas) {
    engine::Object& e = lateral("Enemy_42_Lateral", "");
    EXPECT_FALSE(e.findChild("Fx")->activeSelf()) << "its effects are off from its creation";
    h.frames(1);
    EXPECT_FALSE(timed(e).laser->activeSelf()) << "and its laser from its start";
    auto all = attacks(e, 240);
    int lasers = 0, streams = 0;
    bool streamed = false;
    for (const Attack& a : all) {
        if (a.end < 0) continue;
        if (!a.laser) {
            ++streams;
            streamed = true;
            continue;
        }
        ++lasers;
        EXPECT_EQ(a.bullets, 0);
        EXPECT_NEAR(a.spinOn - a.start, 60, 2);
        EXPECT_EQ(a.effectsOn, a.spinOn);
        EXPECT_NEAR(a.laserOn - a.start, 72, 3);  // 1.2 s after the start
        double on = (a.laserOff - a.laserOn) / 60.0;
        EXPECT_NEAR(on, std::round(on), 0.05);
        EXPECT_GE(std::round(on), 5);
        EXPECT_LE(std::round(on), 9);
        EXPECT_NEAR(a.spinOff - a.laserOff, 12, 2);
        EXPECT_EQ(a.effectsOff, a.spinOff);
        // The template's rate until a stream has left the rest rate.
        EXPECT_EQ(a.spinRate, streamed ? 8 : 20);
        EXPECT_EQ(a.restRate, a.spinRate) << "the laser leaves the rate alone";
        EXPECT_NEAR(a.end - a.spinOff, 9 + 15, 3);
    }
    EXPECT_GE(lasers, 4);
    EXPECT_GE(streams, 4);
}

TEST_F(LateralTimed, WithoutAShipTheStreamFiresNothingAndCloses) {
    engine::Object& shipObject = ship();
    shipObject.setActive(false);
    engine::Object& e = lateral("Enemy_41_Lateral", "");
    auto all = attacks(e, 12);
    ASSERT_FALSE(all.empty());
    const Attack& a = all[0];
    EXPECT_EQ(a.bullets, 0);
    EXPECT_EQ(a.flashes, 0);
    EXPECT_LT(a.spinOn, 0) << "it never spun";
    EXPECT_NEAR(a.end - a.start, (0.2 + 0.5 + 1) * 60, 3);
    shipObject.setActive(true);
}

}  // namespace
