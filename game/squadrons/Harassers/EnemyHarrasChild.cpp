/*
 * Runs two self-restarting routines side by side, one hopping around a target and one firing.
 * onCreate finds the first target and draws the pace, frameStep replaces a lost target, and
 * RandomMoveChild reads the target anew at the start of each hop. Firing depends on the ship and
 * on game time, not on the target.
 */
#include "game/squadrons/Harassers/EnemyHarrasChild.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/squadrons/Harassers/Glide.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void EnemyHarrasChild::describe(engine::Describe<EnemyHarrasChild>& d) {
    using E = EnemyHarrasChild;
    d.field("bulletPrefChild", &E::bulletPrefChild)
        .field("spawnPointChild", &E::spawnPointChild)
        .field("shotTimeChild", &E::shotTimeChild)
        .field("rateBulletsChild", &E::rateBulletsChild)
        .field("targetChoise", &E::targetChoise)
        .routine("RandomMoveChild", &E::RandomMoveChild)
        .routine("ShotChilde", &E::ShotChilde);
    d.check([](const E& e) -> std::string {
        if (!e.bulletPrefChild) return "bulletPrefChild must name its bullet";
        if (!e.spawnPointChild) return "spawnPointChild must name the muzzle";
        return {};
    });
}

// Drawn once, so a follower keeps its own rhythm; only maxDistance is drawn again, when the target
// changes. If nothing carries the tag, target starts empty and frameStep takes the ship instead.
void EnemyHarrasChild::onCreate() {
    auto& rnd = engine::random();
    target = world().findWithTag(targetChoise);
    maxDistance = rnd.range(1.2f, 1.6f);
    waitTime = rnd.range(0.8f, 1.4f);
    moveTime = rnd.range(1.0f, 2.0f);
}

void EnemyHarrasChild::start() {
    startRoutine("RandomMoveChild");
    startRoutine("ShotChilde");
}

void EnemyHarrasChild::frameStep(float) {
    // A lost ship empties target as well, so the next ship found is taken up with a newly drawn
    // radius.
    if (target) return;
    // Its first target is gone: the ship, from a little further off.
    if (engine::Object* ship = squadron::findShip(world())) {
        target = ship;
        maxDistance = engine::random().range(1.6f, 2.4f);
    }
}

engine::Routine EnemyHarrasChild::RandomMoveChild() {
    engine::Object* around = target.get();
    if (!around) {
        co_await engine::nextFrame();  // look again next frame, not again and again within this one
        startRoutine("RandomMoveChild");
        co_return;
    }
    // The centre is copied, so a target that moves is caught up with only at the next hop. With
    // maxDistance 1.5, a draw of (0.6, -0.4) ends the hop at (0.9, -0.6) from the centre.
    engine::Vec3 centre = around->transform().position();
    engine::Vec2 off = engine::random().insideUnitCircle() * maxDistance;
    engine::Vec3 hop{centre.x + off.x, centre.y + off.y, centre.z};
    engine::Vec3 from = transform().position();
    for (Glide g(moveTime); g.step(transform(), from, hop);)
        co_await engine::nextFrame();
    co_await engine::seconds(waitTime);
    startRoutine("RandomMoveChild");
}

engine::Routine EnemyHarrasChild::ShotChilde() {
    // shotTimeChild can come from the template, and its first value is compared with game time,
    // not with the follower's age.
    if (squadron::findShip(world()) && engine::gameTime().time() > shotTimeChild) {
        co_await engine::seconds(1);
        // Fetched after the wait because the muzzle may have gone meanwhile; the ship is not
        // looked for again.
        if (engine::Object* muzzle = spawnPointChild.get())
            if (engine::Object* b = world().instantiate(bulletPrefChild))
                b->transform().setPosition(muzzle->transform().position());
        // The gate is tested only once per pass. With a rate of 2, a shot at 10 s sets 12; the
        // test at about 11.5 s fails, the one at 13 s passes, and the bullet leaves at 14 s.
        shotTimeChild = static_cast<float>(engine::gameTime().time()) + rateBulletsChild;
    }
    co_await engine::seconds(1.5f);
    startRoutine("ShotChilde");
}

}  // namespace game
