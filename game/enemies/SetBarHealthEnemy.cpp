/*
 * Turns each accepted beam touch into a hit effect, a loss of health and a redrawn bar, and
 * removes the object once its health is used up. onTriggerEnter leads: DecreaseHealth changes the
 * number and passes the remaining share to SetHealthBar.
 */
#include "game/enemies/SetBarHealthEnemy.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/ObjectPool.h"

namespace game {

void SetBarHealthEnemy::describe(engine::Describe<SetBarHealthEnemy>& d) {
    using S = SetBarHealthEnemy;
    d.field("explosionHitBoss", &S::explosionHitBoss)
        .field("explosionDeadBoss", &S::explosionDeadBoss)
        .field("maxHealth", &S::maxHealth)
        .field("currentHealth", &S::currentHealth)
        .field("healthBar", &S::healthBar);
    d.check([](const S& s) -> std::string {
        // Health is divided by this value to get the bar's fill. Written as a negated test, it
        // turns down NaN as well as 0 and negative values.
        if (!(s.maxHealth > 0)) return "field \"maxHealth\" must be above 0";
        if (!s.healthBar) return "field \"healthBar\" must name the bar";
        return {};
    });
}

void SetBarHealthEnemy::SetHealthBar(float fill) {
    engine::Object* bar = healthBar.get();
    if (!bar) return;
    engine::Vec3 s = bar->transform().localScale();
    // Only x changes, so the bar keeps its height and depth.
    bar->transform().setLocalScale({fill, s.y, s.z});
}

void SetBarHealthEnemy::DecreaseHealth() {
    if (currentHealth > 0) {
        currentHealth -= kLaserLoss;
        // From 10 of 10, one touch leaves 8 and a fill of 0.8; the fifth leaves 0.
        SetHealthBar(currentHealth / maxHealth);
    } else {
        currentHealth = 0;
        SetHealthBar(0);
    }
}

void SetBarHealthEnemy::onTriggerEnter(engine::Collider& other) {
    // Once removal has been requested, further touches are ignored, so the death explosion is not
    // made twice.
    if (!other.compareTag("PlayerLaser") || object().destroyRequested()) return;
    const engine::Transform& here = transform();
    if (explosionHitBoss) world().instantiate(explosionHitBoss, here.position(), here.rotation());
    // The beam belongs to the ship: it stays, whatever it hit.
    removeObjectSparingShip(other.object());
    DecreaseHealth();
    if (currentHealth > 0) return;
    if (explosionDeadBoss) world().instantiate(explosionDeadBoss, here.position(), here.rotation());
    removeObject(object());
}

}  // namespace game
