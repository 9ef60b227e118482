// The laser enemies: the spike's start line, its on and off phases and its stop for good; the tile's laser
// cycle, its gun turns, the hold of its life at 10 while a child part is left, the parts blown up from 15
// down, a hit that kills it at once, and the cycles that never start (no ship when it was made, ship
// respawning, tile above the view).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/EnemyController.h"
#include "game/squadrons/Lasers/Enemy_49_SingleTile.h"
#include "tests/game/enemy_stage_fixture.h"

namespace {

using engine::Vec3;

// One frame at 60 a second. The time checks allow for a few of these, since a change is only
// noticed after the frame in which it happened.
constexpr double kFrame = 1.0 / 60.0;

class Lasers : public test::EnemyStage {
protected:
    // A spike at the given place, falling at `fall` units a second (positive is down, so the
    // velocity is negated). The running number gives each call a template name of its own, so that
    // differing speeds never share a template.
    engine::Object& spike(Vec3 at, float fall) {
        std::string name = "Spike" + std::to_string(++made_);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": "Body", "fields": {"kind": "kinematic", "velocity": [0, )" +
                                                  std::to_string(-fall) + R"(]}},
            {"component": "Spike", "fields": {"laser": {"object": "Beam"}}}],
            "children": [{"name": "Beam"}]})");
        return spawn(name, at);
    }
    static bool beamOn(engine::Object& s) { return s.findChild("Beam")->activeSelf(); }

    // A tile with two lasers, two glows, three guns and the child parts given.
    engine::Object& tile(Vec3 at, float life,
                         const std::string& childs = R"([{"object": "PartA"}, {"object": "PartB"}])") {
        // The number keeps templates apart when one test makes several tiles with different life
        // or child lists. PartA and PartB are always built as children; `childs` only decides
        // whether the tile's script is told of them.
        std::string name = "Tile" + std::to_string(++made_);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy",
            "components": [
            {"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": "Box", "fields": {"size": [1, 1], "trigger": true}},
            {"component": "EnemyController", "fields": {"type": "enemyAttack", "life": )" +
                                                  std::to_string(life) + R"(}},
            {"component": "RotateObject", "fields": {"rotazioneSpeed": 8}},
            {"component": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "Shot"}],
                "transitions": [{"from": "Idle", "to": "Shot", "when": ["canShot"]},
                                {"from": "Shot", "to": "Idle", "when": ["!canShot"]}]}},
            {"component": "Enemy_49_SingleTile", "fields": {
                "laser": [{"object": "LaserA"}, {"object": "LaserB"}],
                "effectLaserEmit": [{"object": "GlowA"}, {"object": "GlowB"}],
                "gunChilds": [{"object": "Gun1"}, {"object": "Gun2"}, {"object": "Gun3"}],
                "childs": )" + childs + R"(}}],
            "children": [{"name": "LaserA"}, {"name": "LaserB"}, {"name": "GlowA"}, {"name": "GlowB"},
                {"name": "Gun1"}, {"name": "Gun2"}, {"name": "Gun3"},
                {"name": "PartA", "position": [-0.6, 0, 0]}, {"name": "PartB", "position": [0.6, 0, 0]}]})");
        return spawn(name, at);
    }
    static bool on(engine::Object& t, const char* child) { return t.findChild(child)->activeSelf(); }
    // A reference into the controller, so tests can set the life directly without going through a
    // hit.
    static float& life(engine::Object& t) { return t.getComponent<game::EnemyController>()->life; }

    int made_ = 0;
};

TEST_F(Lasers, TheSpikeCyclesFromTheUpperLineAndStopsForGoodBelowTheLower) {
    // The view runs from −5 to 5: the start line is at 3.5, the stop line at −4.
    engine::Object& s = spike({0, 4.5f, 0}, 1);
    // Each entry holds the time of a change and the new state. The beam starts off, so entries 0,
    // 2, 4 are switches to on and the odd ones switches to off.
    std::vector<std::pair<double, bool>> flips;
    bool was = beamOn(s);
    EXPECT_FALSE(was);
    double t0 = h.time().time();
    // At 1 unit a second the spike passes 3.5 after 1 s and -4 after 8.5 s. Twenty seconds leave
    // ample time for the phase it is in at the stop line to run out.
    while (h.time().time() - t0 < 20) {
        h.frames(1);
        if (beamOn(s) != was) {
            was = beamOn(s);
            flips.emplace_back(h.time().time() - t0, was);
            if (flips.size() == 1) {
                EXPECT_LE(s.transform().position().y, 3.5f + 1e-4);
            }
        }
    }
    ASSERT_GE(flips.size(), 2u);
    // The fall from 4.5 to 3.5 takes one second, and the switch shows about a frame later.
    EXPECT_NEAR(flips[0].first, 1 + kFrame, 2 * kFrame) << "on at the start line";
    for (std::size_t i = 1; i < flips.size(); ++i) {
        double phase = flips[i].first - flips[i - 1].first;
        // The state set by the previous flip tells which phase has just ended: an on phase lasts 3
        // to 4.5 s, an off phase 2 to 3 s.
        if (flips[i - 1].second) {
            EXPECT_GE(phase, 3 - kFrame);
            EXPECT_LE(phase, 4.5 + kFrame);
        } else {
            EXPECT_GE(phase, 2 - kFrame);
            EXPECT_LE(phase, 3 + 2 * kFrame);
        }
    }
    EXPECT_FALSE(flips.back().second);
    EXPECT_LT(s.transform().position().y, -4);
    // Lifted back into the view it keeps its laser off.
    s.getComponent<engine::Body>()->velocity = {};
    s.transform().setPosition(Vec3{0, 0, 0});
    // Ten seconds outlast the longest off phase of 3 s several times over, so a spike still in its
    // cycle would have lit its beam by now.
    h.seconds(10);
    EXPECT_FALSE(beamOn(s));
}

TEST_F(Lasers, ASpikeMadeBelowTheStartLineFiresInItsFirstFrame) {
    // Placed at 1, under the start line at 3.5, and not falling, so crossing the line cannot be
    // what starts it.
    engine::Object& s = spike({0, 1, 0}, 0);
    EXPECT_FALSE(beamOn(s));
    h.frames(1);
    EXPECT_TRUE(beamOn(s));
}

TEST_F(Lasers, TheTilesLaserCycleGlowsFiresSpinsAndSettlesWhileItsGunsTakeTurns) {
    // A life of 100 stays far from the 15 at which the parts begin to blow up, so only the laser
    // cycle is at work here.
    engine::Object& t = tile({0, 2, 0}, 100);
    auto* anim = t.getComponent<engine::render::Animator>();
    auto* spin = t.getComponent<game::RotateObject>();
    double t0 = h.time().time();
    // Everything off from the start.
    for (const char* c : {"LaserA", "GlowB", "Gun1", "Gun3"})
        EXPECT_FALSE(on(t, c)) << c;
    // Times of the first sighting of each stage, with -1 for not seen yet. From the spin on, each
    // stage is looked for only once the one before it has been seen, so a part that is off before
    // the cycle is not taken for one switched off by it.
    double shot = -1, glow = -1, fire = -1, spun = -1, lasersOff = -1, glowOff = -1, settled = -1;
    std::vector<std::pair<std::string, double>> guns;
    bool gunWas[3] = {false, false, false};
    // Ends as soon as one full cycle has settled; the 40 s are the limit for a cycle that has to
    // wait for its roll.
    while (h.time().time() - t0 < 40 && settled < 0) {
        h.frames(1);
        double now = h.time().time() - t0;
        if (shot < 0 && anim->boolParameter("canShot")) shot = now;
        if (glow < 0 && on(t, "GlowA") && on(t, "GlowB")) glow = now;
        if (fire < 0 && on(t, "LaserA") && on(t, "LaserB")) fire = now;
        if (spun < 0 && fire >= 0 && spin->enabled()) spun = now;
        if (spun >= 0 && lasersOff < 0 && !on(t, "LaserA")) lasersOff = now;
        if (lasersOff >= 0 && glowOff < 0 && !on(t, "GlowA")) glowOff = now;
        if (glowOff >= 0 && settled < 0 && !spin->enabled()) settled = now;
        for (int g = 0; g < 3; ++g) {
            const char* name = g == 0 ? "Gun1" : g == 1 ? "Gun2" : "Gun3";
            // Only changes are noted, so the list reads as a sequence of on and off events with
            // their times.
            if (on(t, name) != gunWas[g]) {
                gunWas[g] = on(t, name);
                guns.emplace_back(std::string(name) + (gunWas[g] ? " on" : " off"), now);
            }
        }
    }
    ASSERT_GT(settled, 0) << "a 50 to 69 % roll every few seconds comes through";
    EXPECT_NEAR(glow - shot, 1.25, 1.5 * kFrame);
    EXPECT_NEAR(fire - glow, 0.25, 1.5 * kFrame);
    EXPECT_NEAR(spun - fire, 0.25, 1.5 * kFrame);
    double spinTime = lasersOff - spun;
    // The spin lasts a whole number of seconds, so its distance to the nearest integer must be
    // within the frame tolerance; that integer is then checked to be 3, 4 or 5.
    EXPECT_NEAR(spinTime, std::round(spinTime), 2 * kFrame);
    EXPECT_GE(std::round(spinTime), 3);
    EXPECT_LE(std::round(spinTime), 5);
    EXPECT_NEAR(glowOff - lasersOff, 0.25, 1.5 * kFrame);
    EXPECT_NEAR(settled - glowOff, 0.25, 1.5 * kFrame);
    EXPECT_FALSE(anim->boolParameter("canShot"));
    EXPECT_EQ(t.transform().rotation(), 0) << "upright again";
    // The guns in turn, two seconds each, from the start of the cycle.
    ASSERT_GE(guns.size(), 6u);
    const char* order[] = {"Gun1 on", "Gun1 off", "Gun2 on", "Gun2 off", "Gun3 on", "Gun3 off"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(guns[i].first, order[i]);
        // The integer division pairs the events: i = 0 gives 0 s, 1 and 2 give 2 s, 3 and 4 give 4
        // s, 5 gives 6 s. One gun goes off at the moment the next comes on.
        EXPECT_NEAR(guns[i].second - shot, (i + 1) / 2 * 2.0, 1.5 * kFrame) << order[i];
    }
}

TEST_F(Lasers, ChildPartsHoldTheTilesLifeAtTenUntilTheyAreBlownUpFromFifteenDown) {
    struct Case {
        const char* what;
        const char* childs;
        float setTo;
        float after;
        int explosions;
    } cases[] = {
        {"shielded, above 15", R"([{"object": "PartA"}, {"object": "PartB"}])", 16, 16, 0},
        {"no child parts: not shielded", "[]", 3, 3, 0},
    };
    // Neither case may change the life: 16 is above the line at which the parts go, and 3 without
    // listed parts is not lifted to 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& t = tile({0, 2, 0}, 100, c.childs);
        h.frames(1);
        life(t) = c.setTo;
        h.frames(2);
        EXPECT_FLOAT_EQ(life(t), c.after);
        h.world().destroy(t);
        h.frames(1);
    }

    engine::Object& t = tile({0, 2, 0}, 100);
    h.frames(1);
    // Ref turns false once its object is destroyed, which is how the end of each part is seen
    // below. The positions are copied now because they cannot be read from a part that is gone.
    engine::Ref<engine::Object> partA = t.findChild("PartA"), partB = t.findChild("PartB");
    Vec3 atA = partA->transform().position(), atB = partB->transform().position();
    // Called for its effect alone, so that explosions already out are not counted among those of
    // the parts.
    newlyOut("Explosion_1");
    life(t) = 4;  // below 15 and below 10 at once
    h.frames(1);
    EXPECT_FLOAT_EQ(life(t), 10) << "held while a part is left";
    std::vector<std::pair<double, Vec3>> booms;
    double t0 = h.time().time();
    // One second, four times the 0.25 s between the two parts. The explosions are collected before
    // each step because the frame run above may already have produced the first.
    for (int f = 0; f < 60; ++f) {
        for (engine::Object* e : newlyOut("Explosion_1")) {
            // Its scale is the explosion's own animation's by now.
            booms.emplace_back(h.time().time() - t0, e->transform().position());
            EXPECT_EQ(e->transform().rotation(), 0);
        }
        h.frames(1);
    }
    EXPECT_FALSE(partA);
    EXPECT_FALSE(partB);
    ASSERT_EQ(booms.size(), 2u);
    // Exact positions in list order: PartA, 0.6 to the left of the tile, goes first, then PartB on
    // the right.
    EXPECT_EQ(booms[0].second, atA);
    EXPECT_EQ(booms[1].second, atB);
    EXPECT_NEAR(booms[1].first - booms[0].first, 0.25, 1.5 * kFrame);
    // The same value that was lifted to 10 before; the only difference now is that both parts are
    // gone.
    life(t) = 4;
    h.frames(2);
    EXPECT_FLOAT_EQ(life(t), 4) << "mortal once the parts are gone";
}

TEST_F(Lasers, AHitFromTenToNothingKillsTheShieldedTileAtOnce) {
    h.world().content().addTemplate("HeavyBolt",
                                    R"({"name": "HeavyBolt", "tag": "PlayerBullet", "layer": "Player",
        "components": [{"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": "Circle", "fields": {"radius": 0.1, "trigger": true}},
            {"component": "PlayerShipShots_Script", "fields": {"speed": 0, "damage": 12}}]})");
    engine::Object& t = tile({0, 2, 0}, 100);
    engine::Ref<engine::Object> alive = &t;
    h.frames(1);
    // Ten is the value the shield holds, and below 15, so the parts start to go. They go a quarter
    // of a second apart, so the tile still has one when the bolt lands moments later.
    life(t) = 10;
    h.frames(1);
    EXPECT_TRUE(alive);
    // The bolt has speed 0 and is laid right on the tile, so the physics step finds them
    // overlapping. Its damage of 12 takes the life from 10 past zero in one hit, and the hold must
    // not bring the tile back.
    spawn("HeavyBolt", {0, 2, 0});
    physicsStep();
    h.frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(Lasers, TheTileHoldsItsFireWhenItCannotReachTheShip) {
    struct Case {
        const char* what;
        Vec3 at;
        bool shipAtCreation, colliderOn;
    } cases[] = {
        {"no ship when it was made", {0, 2, 0}, false, true},
        {"the ship respawning", {0, 2, 0}, true, false},
        {"above the view", {0, 5.6f, 0}, true, true},
    };
    engine::Object& s = ship();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ship is inactive only while the tile is made and is back before the first frame. In
        // the first case the tile therefore differs from a firing one only in what it found at its
        // creation.
        s.setActive(c.shipAtCreation);
        engine::Object& t = tile(c.at, 100);
        s.setActive(true);
        // A ship that is respawning is represented by its collider being off while the ship itself
        // stays active.
        s.getComponent<engine::Collider>()->setEnabled(c.colliderOn);
        auto* tileOf = t.getComponent<game::Enemy_49_SingleTile>();
        bool anything = false;
        // Thirty seconds cover many of the rolls made every few seconds, so a tile that stays dark
        // throughout is held back and not merely unlucky.
        for (int f = 0; f < 30 * 60; ++f) {
            h.frames(1);
            for (const char* part : {"LaserA", "GlowA", "Gun1", "Gun2"})
                anything |= on(t, part);
        }
        EXPECT_FALSE(anything);
        // The routine must still be running: the tile skips its shots but has not ended its cycle.
        EXPECT_TRUE(tileOf->isRoutineRunning("ShotLaser")) << "its pauses go on";
        // The ship is shared by all the cases, so its collider is put back before the next one.
        s.getComponent<engine::Collider>()->setEnabled(true);
        h.world().destroy(t);
        h.frames(1);
    }
}

}  // namespace
