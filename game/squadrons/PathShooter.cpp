/*
 * Flies an enemy round a closed loop of points while a timed routine decides when it fires. Each
 * class at the end hands the shared code one constant kind, which picks the routine name, the seek
 * step and the way of firing. The routine and frameStep meet in two members: canAttak, set by the
 * routine, lets frameStep turn the enemy to the ship, and player, looked up by frameStep, is what
 * the routine rolls against and aims at.
 */
#include "game/squadrons/PathShooter.h"

#include <string>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/render/animator.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/AI/SeekStep.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

namespace {

// Each shooter keeps only the address of its kind, so these must outlive it. The routine name has
// to match the one describeShooter registers, "BulletSpawn" plus the suffix of the class.
constexpr PathShooterKind k26{true, "BulletSpawn_26", 3, false};
constexpr PathShooterKind k28{false, "BulletSpawn_28", 5, true};
constexpr PathShooterKind k28_III{true, "BulletSpawn_28", 5, true};

}  // namespace

template <class T>
void PathShooter::describeShooter(engine::Describe<T>& d, const char* suffix) {
    using P = PathShooter;
    const std::string s = suffix;
    d.field("pointSpawn" + s, &P::pointSpawn)
        .field("pathPoints" + s, &P::pathPoints)
        .field("speed" + s, &P::speed)
        .field("pointsPathRange" + s, &P::pointsPathRange)
        .field("seekStrength" + s, &P::seekStrength)
        .field("shotChange", &P::shotChange);
    d.routine("BulletSpawn" + s, &P::BulletSpawn);
    d.check([s](const T& e) -> std::string {
        if (e.pathPoints.empty()) return "pathPoints" + s + " needs at least one point";
        if (!e.object().template getComponent<engine::Body>())
            return "rb" + s + ": the enemy needs a Body on its object to steer";
        if (e.kind_->animated && !e.object().template getComponent<engine::render::Animator>())
            return "anim" + s + ": the enemy needs an Animator for its \"Shot_28\" bool";
        return squadron::checkObjects(e.pointSpawn, "pointSpawn" + s, true);
    });
}

void PathShooter::start() {
    if (kind_->animated) anim = object().getComponent<engine::render::Animator>();
    currentPointIndex = 0;
    rb = object().getComponent<engine::Body>();
    isPath = true;
    startRoutine(kind_->routine);
}

void PathShooter::frameStep(float dt) {
    player = squadron::findShip(world());
    // The upright turn comes first, so that during an attack the facing below replaces it in the
    // same frame.
    if (isPath) {
        seekStep(dt);
        transform().setRotation(0);
    }
    if (canAttak && squadron::canAttack(player.get())) {
        engine::Vec3 to = player->transform().position() - transform().position();
        transform().setRotation(squadron::facingAngle(engine::Vec3{to.x, to.y, 0}));
    }
}

void PathShooter::seekStep(float dt) {
    if (pathPoints.empty()) return;  // refused at load
    engine::Vec2 point = pathPoints[static_cast<std::size_t>(currentPointIndex)];
    engine::Vec3 at = transform().position();
    engine::Body* body = rb.get();
    if (body) {
        engine::Vec2 v = body->velocity;
        if (kind_->seekPerFrame) {
            // The way to the point counts the position's depth, and the wish is a frame's worth of it.
            engine::Vec3 off{point.x - at.x, point.y - at.y, -at.z};
            float len = off.length();
            // With the point 3 units to the right and the position at depth 4, len is 5 and d is
            // (0.6, 0), shorter than a unit. A distance near zero gives no direction instead of a
            // division by zero.
            engine::Vec2 d = len > engine::kNormaliseEpsilon ? off.xy() * (1 / len) : engine::Vec2{};
            body->velocity = steerVelocity(v, d * speed * dt, seekStrength, speed * dt);
        } else {
            body->velocity = seekVelocity(at.xy(), v, point, speed, seekStrength) * dt;
        }
    }
    transform().setPosition(engine::moveTowards(at, engine::Vec3{point, 0}, speed * dt));
    // Measured after the move. With 4 points, index 3 is followed by 0.
    if (engine::distance(transform().position().xy(), point) < pointsPathRange)
        currentPointIndex = (currentPointIndex + 1) % static_cast<int>(pathPoints.size());
}

engine::Routine PathShooter::BulletSpawn() {
    auto& rnd = engine::random();
    co_await engine::seconds(rnd.range(3.0f, 5.0f));
    if (squadron::attackRoll(player.get(), static_cast<float>(shotChange))) {
        // Raised half a second before the firing, so that the enemy already faces the ship when
        // the first volley leaves. With five volleys and the animation, the last leaves 1.5 s
        // after this.
        canAttak = true;
        co_await engine::seconds(0.5f);
        if (kind_->animated) {
            if (auto* a = anim.get()) a->setParameter("Shot_28", true);
            co_await engine::seconds(0.25f);
        }
        for (int i = 0; i < kind_->volleys; ++i) {
            co_await engine::seconds(0.15f);
            volley();
        }
    }
    // Reached after a failed roll too. From the last volley to the next roll it takes 4.7 to 7.9
    // s: 0.5, then 1.2 to 2.4, then the 3 to 5 at the start.
    co_await engine::seconds(0.5f);
    canAttak = false;
    if (kind_->animated)
        if (auto* a = anim.get()) a->setParameter("Shot_28", false);
    co_await engine::seconds(rnd.range(1.2f, 2.4f));
    startRoutine(kind_->routine);
}

// player is read again for each volley, so aimed bullets go to where the ship is by then; without
// a ship the kind that aims fires nothing.
void PathShooter::volley() {
    for (const auto& point : pointSpawn) {
        if (!point) continue;
        Placement at = Placement::at(*point);
        if (kind_->animated) {
            squadron::muzzleFlash(*point, {1.2f, 1.2f, 1.2f});
            at.scale = engine::Vec3{0.6f, 0.6f, 0.6f};
            // The enemy faces the ship, so its muzzles do.
            squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Mini_Boss_1, at,
                                point->transform().up());
        } else if (player) {
            at.scale = engine::Vec3{0.8f, 0.8f, 0.8f};
            squadron::fireAt(&PoolObjectBulletEnemy::GetObject_Enemy_BossBullet_1, at,
                             player->transform().position().xy());
        }
    }
}

Enemy_26_Path_III::Enemy_26_Path_III() : PathShooter(k26) {}
// describeShooter is a template defined only in this file, so its callers have to stay here.
void Enemy_26_Path_III::describe(engine::Describe<Enemy_26_Path_III>& d) {
    describeShooter(d, "_26");
}

Enemy_28::Enemy_28() : PathShooter(k28) {}
void Enemy_28::describe(engine::Describe<Enemy_28>& d) {
    describeShooter(d, "_28");
    d.field("effectSpawn_28", &PathShooter::effectSpawn_28).field("bullet_28", &PathShooter::bullet_28);
}

Enemy_28_III::Enemy_28_III() : PathShooter(k28_III) {}
void Enemy_28_III::describe(engine::Describe<Enemy_28_III>& d) {
    describeShooter(d, "_28");
    d.field("effectSpawn_28", &PathShooter::effectSpawn_28).field("bullet_28", &PathShooter::bullet_28);
}

}  // namespace game
