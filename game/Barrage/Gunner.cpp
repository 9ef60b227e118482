/*
 * Fires bullet patterns on a set of countdowns. Each frame aims first, then handles the magazine,
 * then fires the shots that are due and moves the pattern on, so a shot uses the newest aim. A
 * shot works out one heading per launch direction and hands it to fireLauncher, which creates that
 * direction's volley and gives each bullet its motion and delay. The start method must run first,
 * since it loads the countdowns and settles the flags the frame step reads.
 */
#include "game/Barrage/Gunner.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/Barrage/AimTarget.h"
#include "game/Barrage/BulletComponent.h"
#include "game/Barrage/Heading.h"

namespace game {

void Gunner::describe(engine::Describe<Gunner>& d) {
    using G = Gunner;
    d.field("bullet", &G::bullet)
        .field("speed", &G::speed)
        .field("acceleration", &G::acceleration)
        .field("angularSpeed", &G::angularSpeed)
        .field("firstShootTime", &G::firstShootTime)
        .field("shootInterval", &G::shootInterval)
        .field("shooterAngle", &G::shooterAngle)
        .field("shooterAngleSpeed", &G::shooterAngleSpeed)
        .field("sprayAngle", &G::sprayAngle)
        .field("sprayAngleCycle", &G::sprayAngleCycle)
        .field("multipleLauncher", &G::multipleLauncher)
        .field("buckshotAngle", &G::buckshotAngle)
        .field("waveAmplitude", &G::waveAmplitude)
        .field("waveCycle", &G::waveCycle)
        .field("aimingInterval", &G::aimingInterval)
        .field("volleyShot", &G::volleyShot)
        .field("volleyInverval", &G::volleyInverval)
        .field("speedVariation", &G::speedVariation)
        .field("angleVariation", &G::angleVariation)
        .field("accelerationVariation", &G::accelerationVariation)
        .field("angularSpeedVariation", &G::angularSpeedVariation)
        .field("ammoNumber", &G::ammoNumber)
        .field("reloadTime", &G::reloadTime);
    d.check([](const G& g) -> std::string { return g.bullet ? "" : "bullet names no template"; });
}

void Gunner::Connect(engine::Object* obj) {
    connectObject = obj;
    if (obj) obj->transform().setRotation(shooterAngle);
}

void Gunner::start() {
    fireTime = 0;
    ammo = ammoNumber;
    timer = firstShootTime;
    aimingTimer = aimingInterval;
    ammoTimer = reloadTime;
    waveTime = 0;
    // These are worked out once: a later change of aimingInterval's sign, or of sprayAngle to or
    // from a full circle, does not reach aimingFlag or shootCircle.
    aimingFlag = aimingInterval >= 0;
    if (volleyShot <= 0) volleyShot = 1;
    shootCircle = sprayAngle == 360 || sprayAngle == -360;
}

void Gunner::UpdateProcess() {
    // Holding fire freezes every countdown, aiming and reloading included, so firing resumes from
    // the same state.
    if (!fireFlag) return;
    const float dt = world().time().deltaTime();
    aim(dt);
    bool shoots = true;
    if (ammoNumber != 0 && ammo <= 0) {
        // While reloading, timer, angle and fireTime stand still, but waveTime and the aiming go
        // on. The frame that finds the pause over refills and may shoot at once.
        if (ammoTimer > 0) {
            ammoTimer -= dt;
            shoots = false;
        } else {
            ammo = ammoNumber;
            // The breathing fan starts its sine afresh with each magazine.
            fireTime = 0;
            ammoTimer = reloadTime - dt;
            // A negative magazine never refills to a shot.
            shoots = ammoNumber >= 1;
        }
    }
    if (shoots) {
        // Catches up on the shots a long frame owes: with an interval of 0.3, a timer of -0.5
        // fires twice and ends at 0.1. An interval of 0 or less would never end the loop, so the
        // break limits it to one shot a frame.
        while (timer <= 0) {
            shot();
            timer += shootInterval;
            if (ammoNumber != 0) --ammo;
            if (shootInterval <= 0) break;
        }
        timer -= dt;
        angle += shooterAngleSpeed * dt;
        fireTime += dt;
    }
    waveTime += dt;
    if (engine::Object* c = connectObject.get()) c->transform().setRotation(shooterAngle);
}

void Gunner::aim(float dt) {
    if (!aimingFlag) return;
    if (aimingTimer > 0) {
        aimingTimer -= dt;
        return;
    }
    // Adding the interval instead of assigning it carries the overshoot into the next wait.
    // Without a target the old shooterAngle stays.
    aimingTimer += aimingInterval;
    const engine::Vec3 gun = transform().position();
    if (engine::Object* target = aimTarget(world(), gun)) {
        const engine::Vec3 p = target->transform().position();
        shooterAngle = headingAlong({p.x - gun.x, p.y - gun.y});
    }
}

void Gunner::shot() {
    engine::Vec3 from = transform().position();
    from.z += 0.1f;
    for (int i = 0; i < multipleLauncher; ++i) {
        const float fan =
            sprayAngleCycle != 0 ? sprayAngle * std::sin(sprayAngleCycle * fireTime) : sprayAngle;
        // A fan of 90 over 4 directions gives -45, -15, 15 and 45; a full circle gives 0, 90, 180
        // and 270, because a fan's two ends would coincide there. A single launcher takes the
        // circle branch too, which gives offset 0 and avoids dividing by 0.
        const float offset =
            multipleLauncher == 1 || shootCircle
                ? 360.0f / static_cast<float>(multipleLauncher) * static_cast<float>(i)
                : fan / static_cast<float>(multipleLauncher - 1) * static_cast<float>(i) - fan / 2;
        // The jitter is drawn once per direction, so a whole volley shares it.
        float h =
            shooterAngle + angle + offset + engine::random().range(-buckshotAngle / 2, buckshotAngle / 2);
        // Half the amplitude to each side: 30 swings the heading by up to 15 degrees either way.
        if (waveCycle != 0) h += waveAmplitude * std::sin(2 * engine::kPi * waveTime / waveCycle) * 0.5f;
        fireLauncher(from, h);
    }
}

void Gunner::fireLauncher(engine::Vec3 from, float heading) {
    for (int j = 0; j < volleyShot; ++j) {
        // Bullet j gets j steps of each variation: with the default speed 3 and variation 1, a
        // volley of four flies at 3, 4, 5 and 6.
        const float step = static_cast<float>(j);
        const float h = heading + step * angleVariation;
        engine::Object* made = world().instantiate(bullet, from, h);
        if (!made) return;
        auto* b = made->getComponent<BulletComponent>();
        // A template without a BulletComponent gets one here, so Set and Wait have something to
        // act on.
        if (!b) b = &made->addComponent<BulletComponent>();
        b->Set(speed + step * speedVariation, acceleration + step * accelerationVariation,
               angularSpeed + step * angularSpeedVariation, h);
        b->Wait(step * volleyInverval);
    }
}

}  // namespace game
