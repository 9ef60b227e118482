/*
 * Steers an escort after a moving target with its flock and sends it on dives at the ship.
 * Steering sets the body's velocity, while the dive routines write the position directly. A wake
 * through canInvoke starts RandomMove, which hands over to ReturnMove, and that usually starts the
 * next dive, so one wake can lead to many. Losing the target starts a delayed destruction.
 */
#include "game/enemies/EnemyTargetFollowing/EscortFollower.h"

#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"

namespace game {

namespace {

engine::Vec3 lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    return a + (b - a) * engine::clamp01(t);
}

}  // namespace

void EscortFollower::onCreate() {
    canInvoke = false;  // a wake written into the design data, or before creation, means nothing
    onDestroy = false;
    player = world().findWithTag("Player");
    target = world().findWithTag("Following_Target");
    rb = object().getComponent<engine::Body>();
    if (shield_) shield_->setActive(false);
    // Must come before startShots, so that a kind has fetched the components its firing routine
    // uses.
    createKind();
    startShots();
}

void EscortFollower::physicsStep(float) {
    if (steersEveryPhysicsStep()) steer();
}

void EscortFollower::steer() {
    engine::Object* anchor = target.get();
    engine::Body* body = rb.get();
    if (!anchor || !body) return;
    engine::Vec2 T = anchor->transform().position().xy();
    engine::Vec2 P = transform().position().xy();
    engine::Vec2 v = body->velocity;
    engine::Vec2 heading = v.normalized();
    // The escort aims at a point targetOffSet behind the target, measured along its own heading,
    // not the target's.
    engine::Vec2 toPoint = (T - heading * targetOffSet - P).normalized();
    engine::Vec2 seek = (toPoint * speed - v).normalized();
    engine::Vec2 w = (v + seek * seekStrength).normalized() * speed;
    float D = engine::distance(P, T);
    // Slows the escort in proportion to the distance inside the arrival radius: with a radius of 2
    // and a distance of 0.5 it keeps a quarter of its speed.
    if (D < arrivalRadius) w *= D / arrivalRadius;

    static thread_local std::vector<engine::Collider*> found;
    engine::overlapCircle(P, sepRadius, found);
    if (found.empty()) {
        body->velocity = w;
        return;
    }
    // The plain mean of the offsets: neither normalised nor weighted by distance.
    engine::Vec2 sum;
    int count = 0;
    for (engine::Collider* c : found) {
        engine::Object& o = c->object();
        // The search can find the escort's own collider and other kinds, and neither may push it
        // away.
        if (&o == &object() || !sameKind(o)) continue;
        sum += P - o.transform().position().xy();
        ++count;
    }
    // Without the test, an escort with no neighbours of its kind would divide by zero.
    if (count > 0) sum = sum / static_cast<float>(count);
    body->velocity = (w + sum * sepStrength).normalized() * speed;
}

void EscortFollower::frameStep(float) {
    // onDestroy makes this happen once; otherwise a new Destroy routine would start each frame
    // until the object was gone.
    if (!target && !onDestroy) {
        startRoutine("Destroy");
        onDestroy = true;
    }
    everyFrame();
    if (!player) player = world().findWithTag("Player");
    if (canInvoke) {
        startRoutine("RandomMove");
        // The place ReturnMove goes back to. It is set only on a wake, so the later dives of the
        // same chain return to the same place.
        positionStart = transform().position();
        canInvoke = false;
    }
    afterWake();
}

float EscortFollower::returnWait() const {
    return engine::random().range(2.6f, 4.4f);
}

engine::Routine EscortFollower::RandomMove() {
    auto& rnd = engine::random();
    engine::Object* ship = player.get();
    if (!ship) {
        // No ship to dive at: look again in a while, for as long as the escort lives.
        co_await engine::seconds(rnd.range(2.0f, 4.0f));
        startRoutine("RandomMove");
        co_return;
    }
    engine::Vec3 shipAt = ship->transform().position();
    float floor = engine::render::mainView(world()).viewportToWorld({0, 0}).y + kDiveFloor;
    if (shipAt.y < floor) co_return;  // too low to dive at: the chain ends until the next wake

    if (shield_) shield_->setActive(true);
    float M = rnd.range(0.6f, 1.2f);
    float a = rnd.range(0.1f, 0.3f);
    float b = rnd.range(0.1f, 0.3f);
    engine::Vec3 from = transform().position();
    // The goal is fixed when the dive starts: within half a unit of the ship, then shifted 0.1 to
    // 0.3 right and up. A ship that moves meanwhile is not followed.
    engine::Vec2 spot = shipAt.xy() + rnd.insideUnitCircle() * 0.5f + engine::Vec2{a, b};
    engine::Vec3 end{spot.x, spot.y, shipAt.z};
    for (float t = 0; t < M;) {
        transform().setPosition(lerp(from, end, t / M));
        t += engine::gameTime().deltaTime();
        co_await engine::nextFrame();
    }
    startRoutine("ReturnMove");
}

engine::Routine EscortFollower::ReturnMove() {
    float M = engine::random().range(0.6f, 1.2f);
    engine::Vec3 from = transform().position();
    engine::Vec3 to = positionStart;
    for (float r = 0; r < M;) {
        transform().setPosition(lerp(from, to, r / M));
        r += engine::gameTime().deltaTime();
        // The shield stays up for the first 0.2 seconds of the way back. As the trip takes at
        // least 0.6 seconds, it is down by the end.
        if (r > 0.2f && shield_) shield_->setActive(false);
        co_await engine::nextFrame();
    }
    // Kinds that fire a volley on return do not start the next dive from here.
    if (volleyAfterReturn()) {
        co_await engine::seconds(3);
        startRoutine("BulletSpawn_27", 5);
    } else {
        co_await engine::seconds(returnWait());
        startRoutine("RandomMove");
    }
}

engine::Routine EscortFollower::Destroy() {
    // The random delay keeps escorts that lost the same target from all exploding at once.
    co_await engine::seconds(engine::random().range(1.0f, 2.5f));
    showEffect(&PoolObject::GetObject_Explosion_1, transform(), 0.6f);
    world().destroy(object());
}

}  // namespace game
