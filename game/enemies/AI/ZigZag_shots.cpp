// The zig-zag enemy's three shot patterns; each cycle ends by starting a fresh copy of itself.
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/AI/Weave.h"
#include "game/enemies/AI/ZigZag.h"
#include "game/enemies/PooledShot.h"

namespace game {

namespace {

// The ship is there to be shot at: found by its tag, with its collider on.
bool shipInReach(engine::World& w) {
    // Looked up afresh on each call; a missing ship, a ship without a collider or one with it
    // switched off all give false.
    engine::Object* ship = w.findWithTag("Player");
    auto* c = ship ? ship->getComponent<engine::Collider>() : nullptr;
    return c && c->enabled();
}

}  // namespace

// The dice are thrown once per cycle. A firing cycle takes 1 s of warning, ten volleys 0.15 s
// apart and a 0.5 s rest, 3 s in all; a skipped one only rests before the next throw.
engine::Routine ZigZag::ShotsZigZag34() {
    auto* spin = object().getComponent<RotateObject>();
    int p = weave::below(20, 50);
    // The draw is a percentage: with p = 35, the cycle fires when the random value is under 0.35.
    if (shipInReach(world()) && engine::random().value() < p / 100.0f) {
        if (spin) spin->setEnabled(true);
        if (anim) anim->setParameter("shot", true);
        co_await engine::seconds(1);
        for (int v = 0; v < 10; ++v) {
            for (const auto& point : pointSpawn_34) {
                // A spawn point may be gone by now; the others still fire.
                if (!point) continue;
                Placement at = Placement::at(*point);
                // Enlarges the flash only, since the bullet below takes a placement of its own.
                at.scale = engine::Vec3{1.2f, 1.2f, 1.2f};
                putOut(&PoolObject::GetObject_Muzzle_Enemy_Red, at);
                if (auto* b =
                        putOut(&PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Enemy_3, Placement::at(*point)))
                    sendAlong(*b, point->transform().up());
            }
            co_await engine::seconds(0.15f);
        }
    }
    co_await engine::seconds(0.5f);
    // Fetched again because the waits above let the object change while the routine slept.
    if ((spin = object().getComponent<RotateObject>())) spin->setEnabled(false);
    // Undoes the turn the spin left behind, so the next cycle starts upright.
    transform().setRotation(0);
    if (anim) anim->setParameter("shot", false);
    startRoutine("ShotsZigZag34", ShotsZigZag34());
}

// Works like the 34 volleys but without spin or animation: a 0.5 s delay, eight volleys and a rest
// of 1 to 2 s, so a firing cycle lasts 2.7 to 3.7 s.
engine::Routine ZigZag::ShotsZigZagSpike() {
    auto& rnd = engine::random();
    int p = weave::below(75, 100);
    if (shipInReach(world()) && rnd.value() < p / 100.0f) {
        co_await engine::seconds(0.5f);
        for (int v = 0; v < 8; ++v) {
            for (const auto& point : pointSpawn_34) {
                if (!point) continue;
                Placement flash = Placement::at(*point);
                flash.scale = engine::Vec3{1, 1, 1};
                putOut(&PoolObject::GetObject_Muzzle, flash);
                Placement spike = Placement::at(*point);
                // Only a mini enemy shrinks its spikes; otherwise the placement's scale stands.
                if (miniZigZag) spike.scale = engine::Vec3{0.35f, 0.35f, 0.35f};
                if (auto* b = putOut(&PoolObjectBulletEnemy::GetObject_Enemy_SpikeBullet_1, spike))
                    sendAlong(*b, point->transform().up());
            }
            co_await engine::seconds(0.15f);
        }
    }
    co_await engine::seconds(rnd.range(1.0f, 2.0f));
    startRoutine("ShotsZigZagSpike", ShotsZigZagSpike());
}

engine::Routine ZigZag::ShotsZigZag_27(int numBullets) {
    auto& rnd = engine::random();
    // Asks only for the tagged ship, not for its collider, and fires nine times in ten.
    if (world().findWithTag("Player") && rnd.value() < 0.9f) {
        co_await engine::seconds(3);
        if (anim) anim->setParameter("Shot", true);
        co_await engine::seconds(1);
        float phi = 0;
        // 25 bullets stand 14.4 degrees apart; the test keeps a count of zero from dividing by
        // zero.
        float step = numBullets > 0 ? 360.0f / static_cast<float>(numBullets) : 0;
        co_await engine::seconds(0.1f);
        for (int ring = 0; ring < 10; ++ring) {
            // The wait comes before each ring but the first, so the ten rings span 0.9 s.
            if (ring > 0) co_await engine::seconds(0.1f);
            if (pointSpawn_Enemy27) {
                Placement flash = Placement::unturnedAt(*pointSpawn_Enemy27);
                flash.scale = engine::Vec3{1.4f, 1.4f, 1.4f};
                putOut(&PoolObject::GetObject_Muzzle_Enemy_Blue, flash);
            }
            for (int i = 0; i < numBullets; ++i) {
                // Sine for x and cosine for y make angle 0 point straight up and growing angles
                // turn clockwise.
                engine::Vec2 dir =
                    engine::Vec2{std::sin(phi * engine::kDegToRad), std::cos(phi * engine::kDegToRad)}
                        .normalized();
                Placement at{engine::Vec3{startPoint, 0}, 0, engine::Vec3{0.6f, 0.6f, 0.6f}};
                if (engine::Object* b = putOut(&PoolObjectBulletEnemy::GetObject_Enemy_BossBullet_2, at))
                    if (auto* body = b->getComponent<engine::Body>()) body->velocity = dir * 6;
                // The angle isn't reset between rings: 25 steps of 14.4 make a full turn, so each
                // ring repeats the last one's directions.
                phi += step;
            }
        }
        co_await engine::seconds(0.6f);
        if (anim) anim->setParameter("Shot", false);
    }
    co_await engine::seconds(static_cast<float>(weave::below(3, 6)));
    // The next cycle fires kRingBullets, whatever count this one was given.
    startRoutine("ShotsZigZag_27", ShotsZigZag_27(kRingBullets));
}

}  // namespace game
