/*
 * Alternates between wandering and firing, with IsPath_27 as the switch between the two. While it
 * is set, frameStep steers toward a random path point and moves the enemy. The BulletSpawn_27
 * routine clears it for the length of an attack and sets it again afterwards, so movement and
 * rings never need to know of each other beyond that flag and startPoint.
 */
#include "game/squadrons/Enemy_27.h"

#include <cmath>
#include <string>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/render/animator.h"
#include "game/enemies/AI/SeekStep.h"

namespace game {

void Enemy_27::describe(engine::Describe<Enemy_27>& d) {
    using E = Enemy_27;
    d.field("pointSpawnBullet", &E::pointSpawnBullet)
        .field("effectSpawn_27", &E::effectSpawn_27)
        .field("bullet_27", &E::bullet_27)
        .field("pathPoints_27", &E::pathPoints_27)
        .field("speed_27", &E::speed_27)
        .field("pointsPathRange_27", &E::pointsPathRange_27)
        .field("seekStrength_27", &E::seekStrength_27);
    d.routine("BulletSpawn_27", &E::BulletSpawn_27);
    d.check([](const E& e) -> std::string {
        if (e.pathPoints_27.empty()) return "pathPoints_27 needs at least one point";
        if (!e.object().getComponent<engine::Body>())
            return "rb_27: the enemy needs a Body on its object to steer";
        if (!e.object().getComponent<engine::render::Animator>())
            return "anim_27: the enemy needs an Animator for its \"Shot\" bool";
        if (!e.pointSpawnBullet) return "pointSpawnBullet must name the point the rings' effect shows at";
        if (!e.effectSpawn_27) return "effectSpawn_27 must name the rings' effect";
        // The ring gives each bullet its velocity through its body.
        if (!e.bullet_27) return "bullet_27 must name the rings' bullet";
        if (!e.bullet_27->getComponent<engine::Body>())
            return "bullet_27: the bullet \"" + e.bullet_27.name() + "\" needs a Body to fly";
        return {};
    });
}

// The range includes both ends, hence the minus one: four points give 0 to 3. The current point
// may be drawn again, and an empty list has no valid index.
int Enemy_27::randomPoint() const {
    return engine::random().range(0, static_cast<int>(pathPoints_27.size()) - 1);
}

void Enemy_27::start() {
    anim_27 = object().getComponent<engine::render::Animator>();
    currentPointIndex_27 = randomPoint();
    rb_27 = object().getComponent<engine::Body>();
    IsPath_27 = true;
    startRoutine("BulletSpawn_27", kRingBullets);
}

void Enemy_27::frameStep(float dt) {
    // Taken before the halt test so that it stays current while the enemy stands and fires.
    startPoint = transform().position().xy();
    if (!IsPath_27) return;
    pathStep(dt);
    transform().translate(transform().up() * (speed_27 * dt));
}

void Enemy_27::pathStep(float dt) {
    if (pathPoints_27.empty()) return;  // refused at load
    engine::Vec2 point = pathPoints_27[static_cast<std::size_t>(currentPointIndex_27)];
    engine::Vec2 at = transform().position().xy();
    engine::Body* body = rb_27.get();
    if (body) body->velocity = seekVelocity(at, body->velocity, point, speed_27, seekStrength_27) * dt;
    engine::Vec2 d = (point - at).normalized();
    // Twenty-five times the heading, not the heading: the enemy tumbles as it wanders.
    transform().setRotation(25 * std::atan2(d.y, d.x) * 57.29578f);
    if (engine::distance(at, point) < pointsPathRange_27) currentPointIndex_27 = randomPoint();
}

// The halt lasts about 3.1 seconds: 1 before the rings, 5 × 0.1 for them, 0.6 until the animation
// bool clears and 1 more before flight resumes.
engine::Routine Enemy_27::BulletSpawn_27(int bullets) {
    co_await engine::seconds(3);
    IsPath_27 = false;
    speed_27 = 0;
    if (auto* a = anim_27.get()) a->setParameter("Shot", true);
    co_await engine::seconds(1);
    float angle = 0;
    float step = bullets > 0 ? 360.0f / static_cast<float>(bullets) : 0;
    for (int r = 0; r < 5; ++r) {
        co_await engine::seconds(0.1f);
        ring(bullets, angle, step);
    }
    co_await engine::seconds(0.6f);
    if (auto* a = anim_27.get()) a->setParameter("Shot", false);
    co_await engine::seconds(1);
    IsPath_27 = true;
    speed_27 = kSpeedAfterHalt;
    co_await engine::seconds(engine::random().range(2.0f, 6.0f));
    startRoutine("BulletSpawn_27", BulletSpawn_27(bullets));
}

// The angle is carried by reference from ring to ring; 25 steps of 14.4 degrees add up to 360, so
// the next ring starts straight up again.
void Enemy_27::ring(int bullets, float& angle, float step) {
    engine::World& w = world();
    if (pointSpawnBullet)
        if (engine::Object* fx =
                w.instantiate(effectSpawn_27, pointSpawnBullet->transform().position(), 0.0f))
            fx->transform().setLocalScale({1.9f, 1.9f, 1.9f});
    for (int i = 0; i < bullets; ++i) {
        float a = angle * engine::kDegToRad;
        if (engine::Object* b = w.instantiate(bullet_27, engine::Vec3{startPoint, 0}, 0.0f)) {
            b->transform().setLocalScale({0.6f, 0.6f, 0.6f});
            // Sine for x and cosine for y count the angle clockwise from up: 0 degrees gives (0,
            // 6) and 90 gives (6, 0).
            if (auto* body = b->getComponent<engine::Body>())
                body->velocity = engine::Vec2{std::sin(a), std::cos(a)} * kRingSpeed;
        }
        // Advances even when no bullet was created, which leaves a gap rather than shifting the
        // rest.
        angle += step;
    }
}

}  // namespace game
