/*
 * Moves an emitter up the screen and fires bullets from it in timed patterns. start sets off
 * BulletSpawn1, and each pattern ends by starting itself again by name, so it repeats with fresh
 * random draws. Rings, salvo and spiral go through fire, which uses the startPoint that frameStep
 * refreshes, so bullets fired later in a pattern leave from further up. BulletSpawn4 places its
 * bullets at the spawn points instead.
 */
#include "game/squadrons/BulletPattern/EnemyBulletPattern.h"

#include <array>
#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"

namespace game {
namespace {

// Degrees, 0 up the screen, growing clockwise.
engine::Vec2 clockwise(float degrees) {
    // Sine and cosine are swapped from the usual order to put 0 at the top: 0 gives (0, 1) and 90
    // gives (1, 0).
    float r = degrees * engine::kDegToRad;
    return {std::sin(r), std::cos(r)};
}

// The spiral's extra turn between bullets, by a draw of 1 to 7.
constexpr std::array<float, 7> kSpiralExtra{15, 30, 78, 100, 105, 120, 154};
constexpr float kSpiralBase = 15;

}  // namespace

void EnemyBulletPattern::describe(engine::Describe<EnemyBulletPattern>& d) {
    using E = EnemyBulletPattern;
    d.field("bullet_1", &E::bullet_1)
        .field("bullet_2", &E::bullet_2)
        .field("effect", &E::effect)
        .field("spawnPoint", &E::spawnPoint)
        .field("numBullets", &E::numBullets)
        .field("speedBullet", &E::speedBullet)
        .field("speed", &E::speed)
        .routine("BulletSpawn1", &E::BulletSpawn1)
        .routine("BulletSpawn2", &E::BulletSpawn2)
        .routine("BulletSpawn3", &E::BulletSpawn3)
        .routine("BulletSpawn4", &E::BulletSpawn4);
    // Without a Body on the bullet, fire would leave it without its velocity; without one on the
    // emitter, the climb would be skipped silently.
    d.check([](const E& e) -> std::string {
        if (!e.bullet_1) return "bullet_1 must name the ring bullet";
        if (!e.bullet_1->getComponent<engine::Body>())
            return "bullet_1 \"" + e.bullet_1.name() + "\" needs a Body to take its velocity";
        if (!e.object().getComponent<engine::Body>()) return "the emitter needs a Body to climb";
        return {};
    });
}

void EnemyBulletPattern::start() {
    rb = object().getComponent<engine::Body>();
    if (engine::Body* b = rb.get()) b->velocity = {0, speed};
    startPoint = transform().position().xy();
    // The count is passed on from restart to restart, so a later change to numBullets does not
    // reach a running pattern.
    startRoutine("BulletSpawn1", numBullets);
}

void EnemyBulletPattern::physicsStep(float) {
    // Held every step, so that no other component's start (its enemy kind's velocity) can stop the climb.
    if (engine::Body* b = rb.get()) b->velocity = {0, speed};
}

void EnemyBulletPattern::frameStep(float) {
    startPoint = transform().position().xy();
}

void EnemyBulletPattern::fire(engine::Vec2 velocity) {
    engine::Object* b = world().instantiate(bullet_1, engine::Vec3{startPoint, 0}, 0.0f);
    if (auto* body = b ? b->getComponent<engine::Body>() : nullptr) body->velocity = velocity;
}

// Callers must keep n above 0, since the step divides by it. With n = 8 the step is 45, the
// bullets go at 0, 45 and so on to 315, and angle is left at 360.
void EnemyBulletPattern::ring(int n, float& angle) {
    float step = 360.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        fire(clockwise(angle) * speedBullet);
        angle += step;
    }
}

engine::Routine EnemyBulletPattern::BulletSpawn1(int n) {
    co_await engine::seconds(engine::random().range(0.5f, 0.8f));
    float angle = 0;
    if (n > 0) ring(n, angle);
    startRoutine("BulletSpawn1", n);
}

engine::Routine EnemyBulletPattern::BulletSpawn2(int n) {
    // The turn is drawn once per spiral: a draw of 3 gives 15 + 78 = 93 degrees, so the bullets go
    // at 0, 93, 186 and 279 degrees from straight down.
    float step = kSpiralBase + kSpiralExtra[static_cast<std::size_t>(engine::random().range(1, 7) - 1)];
    float angle = 0;
    for (int i = 0; i < n; ++i) {
        // The spiral starts straight down.
        float r = angle * engine::kDegToRad;
        fire(engine::Vec2{std::sin(r), -std::cos(r)} * speedBullet);
        angle += step;
        co_await engine::seconds(0.02f);
    }
    co_await engine::seconds(2);
    startRoutine("BulletSpawn2", n);
}

engine::Routine EnemyBulletPattern::BulletSpawn3(int n) {
    co_await engine::seconds(0.2f);
    // A full ring adds 360 degrees, so successive rings point the same way, apart from rounding.
    float angle = 0;  // carried on from ring to ring
    for (int r = 0; r < kSalvoRings; ++r) {
        if (n > 0) ring(n, angle);
        co_await engine::seconds(0.05f);
    }
    co_await engine::seconds(3);
    startRoutine("BulletSpawn3", n);
}

engine::Routine EnemyBulletPattern::BulletSpawn4() {
    co_await engine::seconds(2);
    int m = engine::random().range(8, 12);
    for (int i = 0; i < m; ++i) {
        for (const auto& point : spawnPoint) {
            engine::Object* p = point.get();
            // Looked up anew in each round, so a spawn point that has gone is skipped while the
            // others keep firing.
            if (!p || !bullet_2) continue;
            if (engine::Object* b =
                    world().instantiate(bullet_2, p->transform().position(), p->transform().rotation()))
                b->transform().setLocalScale({kBurstScale, kBurstScale, kBurstScale});
        }
        co_await engine::seconds(0.3f);
    }
    startRoutine("BulletSpawn4");
}

}  // namespace game
