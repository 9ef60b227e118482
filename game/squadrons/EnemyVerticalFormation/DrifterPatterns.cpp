// The typed drifters' shots: the repeating pattern of a diving one and the single burst of a drifting one.
#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/EnemyVerticalFormation/VerticalDrifter.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

namespace {

using P = VerticalDrifter::Pattern;
using Pool = PoolObjectBulletEnemy;

constexpr engine::Color kYellow{1, 1, 0, 1};

// The bullets fired at the single point, and how they look.
EnemyBulletKind pointBullet(P p) {
    // Enemy_5, Enemy_25 and Enemy_U reach the default. Enemy_11 and Enemy_36 fire through spread()
    // and do not ask here.
    switch (p) {
        case P::Enemy_8:
        case P::Enemy_9:
            return &Pool::GetObject_Enemy_BulletEnemyArcYellow_1;
        case P::Enemy_15:
            return &Pool::GetObject_Enemy_BulletEnemy_2;
        default:
            return &Pool::GetObject_Enemy_BulletEnemyCircleBiColor_Red;
    }
}

// Sets only colour and scale, and only for Enemy_U; position and rotation would be lost, since
// atPoint() overwrites both.
Placement lookOf(P p) {
    Placement look;
    if (p == P::Enemy_U) {
        look.color = kYellow;
        look.scale = engine::Vec3{1, 1, 1};
    }
    return look;
}

}  // namespace

void VerticalDrifter::setBool(const char* parameter, bool on) {
    // Without an Animator the shots still go out, just unanimated.
    if (anim) anim->setParameter(parameter, on);
}

void VerticalDrifter::atPoint(EnemyBulletKind bullet, int count, const Placement& look) {
    if (!pointSpawn) return;
    // There is no wait in this loop, so all the bullets leave from one spot in one direction at
    // once. A caller that wants them spaced passes a count of 1 and waits between calls.
    for (int i = 0; i < count; ++i) {
        Placement at = look;
        at.position = pointSpawn->transform().position();
        at.rotation = pointSpawn->transform().rotation();
        squadron::fireAlong(bullet, at, pointSpawn->transform().up());
    }
}

void VerticalDrifter::spread(engine::Vec3 scale) {
    // The smaller number wins, so the index stays inside the list: numberBullet 5 with 3 points
    // fires 3. An empty entry still uses up its turn, so 3 points with one empty give 2 bullets.
    int n = std::min(numberBullet, static_cast<int>(spawnPoints.size()));
    for (int i = 0; i < n; ++i) {
        const auto& point = spawnPoints[static_cast<std::size_t>(i)];
        if (!point) continue;
        Placement at = Placement::at(*point);
        at.scale = scale;
        squadron::fireAlong(&Pool::GetObject_Enemy_BulletEnemy_1, at, point->transform().up());
    }
}

// One round of a diving drifter: roll, short wait, pattern, pause, then a restart of itself.
// start() launches the first round.
engine::Routine VerticalDrifter::Shots() {
    auto& rnd = engine::random();
    P p = P::None;
    // With no ship or a missed roll p stays None, and the round goes straight to its pause; the
    // next round looks and rolls again. The ship is not checked after this line, so a pattern once
    // begun runs to its end.
    if (squadron::findShip(world()) && squadron::roll(static_cast<float>(canAttack))) p = pattern();
    if (p != P::None) {
        co_await engine::seconds(rnd.range(1.0f, 2.0f));
        switch (p) {
            case P::Enemy_5:
            case P::Enemy_8:
            case P::Enemy_25:
            case P::Enemy_U:
                atPoint(pointBullet(p), numberBullet, lookOf(p));
                break;
            case P::Enemy_9:
                // Each bullet is taken from the pool only as it goes out: one held through the wait would be
                // handed to the next shooter too.
                for (int i = 0; i < numberBullet; ++i) {
                    // A pass lasts 1.5 s with the pool present, so numberBullet 3 takes 4.5 s.
                    // Without the pool a pass is only the 0.5 s wait.
                    if (Pool::instance) {
                        setBool("Shot", true);
                        co_await engine::seconds(1);
                        atPoint(pointBullet(p), 1, {});
                    }
                    co_await engine::seconds(0.5f);
                    setBool("Shot", false);
                }
                break;
            case P::Enemy_11:
            case P::Enemy_36: {
                // The two spread patterns use different Animator bools; the name is kept so that
                // the one switched on is also the one switched off.
                const char* shot = p == P::Enemy_11 ? "Shot" : "canShot";
                setBool(shot, true);
                co_await engine::seconds(0.5f);
                spread(p == P::Enemy_11 ? engine::Vec3{0.7f, 0.4f, 1} : engine::Vec3{0.6f, 0.3f, 1});
                co_await engine::seconds(0.25f);
                setBool(shot, false);
                break;
            }
            case P::Enemy_15:
                setBool("Shot", true);
                co_await engine::seconds(0.25f);
                atPoint(pointBullet(p), numberBullet, {});
                co_await engine::seconds(0.25f);
                setBool("Shot", false);
                break;
            case P::None:
                break;
        }
    }
    co_await engine::seconds(static_cast<float>(rnd.range(3, 5)));
    startRoutine("Shots");
}

// The single burst of a drifting enemy. It does not restart itself, so each co_return below ends
// its shooting for good.
engine::Routine VerticalDrifter::ShotsMulti() {
    // Until the drift has brought it low enough with a ship about.
    while (!isShotsMulti)
        co_await engine::seconds(0.2f);
    // One roll in its life: a miss ends the burst for good, though the drift goes on.
    if (!squadron::roll(static_cast<float>(canAttack))) co_return;
    engine::Ref<engine::Object> ship = squadron::findShip(world());
    engine::render::CameraView view = engine::render::mainView(world());
    float x = transform().position().x;
    // Fires only from strictly between the left and right edges of the view. This is tested once,
    // after the roll, so an enemy outside at that moment loses its burst.
    if (!(x > view.viewportToWorld({0, 0}).x && x < view.viewportToWorld({1, 0}).x)) co_return;

    P p = pattern();
    switch (p) {
        case P::Enemy_5:
        case P::Enemy_8:
        case P::Enemy_25:
        case P::Enemy_U:
            for (int i = 0; i < numBulMulti; ++i) {
                // The handle was taken before the burst. If the ship is lost after 3 of 8 shots,
                // the other 5 passes run through without a wait and the burst ends at once.
                if (!ship) continue;  // the shot and its wait
                atPoint(pointBullet(p), 1, lookOf(p));
                co_await engine::seconds(0.25f);
            }
            break;
        case P::Enemy_9:
        case P::Enemy_11:
        case P::Enemy_36:
        case P::Enemy_15: {
            // Unlike the group above, these patterns look at the ship once and then fire every
            // volley.
            if (!ship) break;
            const char* shot = p == P::Enemy_36 ? "canShot" : "Shot";
            setBool(shot, true);
            co_await engine::seconds(0.5f);
            for (int i = 0; i < numBulMulti; ++i) {
                if (p == P::Enemy_11 || p == P::Enemy_36)
                    spread({0.7f, 0.4f, 1});
                else
                    atPoint(pointBullet(p), 1, {});
                // With numBulMulti 4 the bool stays on for 0.5 + 4 x 0.25 = 1.5 s, and for 1.75 s
                // with Enemy_15.
                co_await engine::seconds(0.25f);
            }
            if (p == P::Enemy_15) co_await engine::seconds(0.25f);
            setBool(shot, false);
            break;
        }
        case P::None:
            break;
    }
}

}  // namespace game
