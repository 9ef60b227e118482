/*
 * Sends a formation member to the ship's position and back on an outside order, and fires volleys
 * on a separate timer. frameStep consumes the order and starts RandomMove, which hands over to
 * ReturnMove; the two share initialPosition and endPosition. ShotsOne restarts itself whatever the
 * movement is doing.
 */
#include "game/squadrons/Harassers/EnemyAttak.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/PooledShot.h"
#include "game/squadrons/Harassers/Glide.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void EnemyAttak::describe(engine::Describe<EnemyAttak>& d) {
    using E = EnemyAttak;
    d.field("pointSpawn", &E::pointSpawn)
        .field("bulletPref", &E::bulletPref)
        .field("target", &E::target)
        .field("numberBullet", &E::numberBullet)
        .field("attackChange", &E::attackChange)
        .routine("RandomMove", &E::RandomMove)
        .routine("ReturnMove", &E::ReturnMove)
        .routine("ShotsOne", &E::ShotsOne);
    // An empty string means the data is accepted. A numberBullet of 0 passes, and the volley loop
    // then simply does nothing.
    d.check([](const E& e) -> std::string {
        if (!e.pointSpawn) return "pointSpawn must name the muzzle";
        if (e.numberBullet < 0) return "numberBullet must not be below 0";
        return {};
    });
}

void EnemyAttak::onCreate() {
    timerEnd = false;  // an order only counts once the harasser stands in its pack
}

void EnemyAttak::start() {
    instance = this;
    startRoutine("ShotsOne");
}

void EnemyAttak::frameStep(float) {
    // Looked up before the order is read, so a lunge is decided by this frame's ship.
    player = squadron::findShip(world());
    if (!timerEnd) return;
    if (player) startRoutine("RandomMove");
    timerEnd = false;  // without a ship to lunge at, the order is dropped
}

// T is a duration, so distance sets the speed: 3 units in 0.5 s fly at 6 units a second. The
// ship's position is copied once, so the lunge does not follow a ship that moves on.
engine::Routine EnemyAttak::RandomMove() {
    float T = engine::random().range(kShortestLunge, kLongestLunge);
    initialPosition = transform().position();
    if (engine::Object* ship = player.get()) endPosition = ship->transform().position();
    for (Glide g(T); g.step(transform(), initialPosition, endPosition);)
        co_await engine::nextFrame();
    co_await engine::seconds(kPauseAtEnd);
    startRoutine("ReturnMove");
}

engine::Routine EnemyAttak::ReturnMove() {
    engine::Vec3 from = transform().position();
    for (Glide g(kReturnTime); g.step(transform(), from, initialPosition);)
        co_await engine::nextFrame();
}

// There is no wait between the bullets, so a volley leaves in one frame. A missing ship or a
// failed roll still takes the rest. With a 20 % chance and 3.5 s of rest on average, a volley
// comes about every 17.5 s.
engine::Routine EnemyAttak::ShotsOne() {
    if (player && squadron::roll(kVolleyChance)) {
        for (int i = 0; i < numberBullet; ++i)
            if (engine::Object* muzzle = pointSpawn.get())
                squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemyCircleBiColor_Red,
                                    Placement::unturnedAt(*muzzle), muzzle->transform().up());
    }
    co_await engine::seconds(engine::random().range(kShortestRest, kLongestRest));
    startRoutine("ShotsOne");
}

}  // namespace game
