// What the ship's contacts do: pickups, hits by tag, enemy laser rays, and the death that follows.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/bosses/Snake/Enemy_Bullet_Special.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ObjectPool.h"
#include "game/core/Player_Script.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"
#include "game/core/ShipHealth.h"
#include "game/enemies/BulletEnemyHorizontal.h"
#include "game/enemies/LaserCircleEnemy.h"
#include "game/frontend/Ads/LifePlusAdsVantor.h"

namespace game {
namespace {

// An entry must equal a collider's tag letter for letter, because onTriggerEnter compares whole
// strings and hands the same text to MultiShot. A new pickup therefore needs its tag here and an
// answer to that text in the manager.
constexpr std::array<std::string_view, 8> kPickups{"LaserPU",          "BulletDouble", "BulletTriple",
                                                   "HealtPlayer",      "MissilePack",  "ShieldPlayer",
                                                   "BonusPowerPlayer", "Magnete"};

ManagerGeneraly* manager() {
    return ManagerGeneraly::instance.get();
}

}  // namespace

// A ship whose shield reference is empty counts as unshielded; the null test comes first so that
// activeSelf() is not called through a null pointer.
bool Player_Script::shieldUp() const {
    engine::Object* s = shield.get();
    return s && s->activeSelf();
}

// The tag is held as a view, so its text is used before the other object is removed. At most one
// branch acts on a contact, and an unlisted tag does nothing.
void Player_Script::onTriggerEnter(engine::Collider& other) {
    ManagerGeneraly* m = manager();
    std::string_view tag = other.tag().str();

    if (tag == "Coin") {
        if (m) m->MultiShot("Coin");
        removeObject(other.object());
        return;
    }
    if (std::find(kPickups.begin(), kPickups.end(), tag) != kPickups.end()) {
        if (m) m->MultiShot(std::string(tag));
        removeObject(other.object());
        return;
    }

    if (tag == "EnemyShot") {
        auto* bullet = other.getComponent<BulletEnemyHorizontal>();
        if (!shieldUp() && bullet) hurt(bullet->DamageEnemyBullet());
    } else if (tag == "EnemyShotSpecial") {
        auto* bullet = other.getComponent<Enemy_Bullet_Special>();
        if (!shieldUp() && bullet) hurt(bullet->damage);
    } else if (tag == "Turret" || tag == "Turret_Tank") {
        // These two tags kill through a raised shield, and the false argument also skips
        // shieldValue; Turret_2 below is stopped by the shield.
        hurt(kDeadlyHit, false);
    } else if (tag == "Turret_2") {
        if (!shieldUp()) hurt(kDeadlyHit, false);
    } else if (tag == "Enemy" || tag == "Snake" || tag == "SnakeBody") {
        // With shieldValue 5, a touch costs 25 - 5 = 20.
        if (!shieldUp()) hurt(kBodyHit);
    } else if (tag == "Meteor") {
        auto* circle = other.getComponent<engine::CircleCollider>();
        // A meteor whose circle collider is missing or disabled neither hurts the ship nor is
        // destroyed.
        if (circle && circle->enabled()) {
            hurt(kDeadlyHit, false);
            world().destroy(other.object());
        }
    }
}

// Damage is taken again at each call: with shieldValue 4, a tile costs 10 - 4 = 6 each time.
void Player_Script::onTriggerStay(engine::Collider& other) {
    if (shieldUp()) return;
    if (other.compareTag("LaserCircle")) {
        if (auto* zone = other.getComponent<LaserCircleEnemy>()) hurt(zone->DamageEnemyLaserCircle());
    } else if (other.compareTag("TileBg")) {
        hurt(kTileHitPerStep);
    } else if (other.compareTag("ShieldEnemy")) {
        hurt(kEnemyShieldHitPerStep);
    }
}

void Player_Script::LifeDecreasePlayer(const engine::RayHit& hitEvent) {
    if (shieldUp()) return;
    engine::Transform* t = hitEvent.transform();
    // The effect appears at the ray's point whatever was hit; only a collider tagged Player costs
    // health.
    showEffect(&PoolObject::GetObject_Hit_Laser_Player, engine::Vec3{hitEvent.point, 0},
               t ? t->rotation() : 0.0f, kLaserHitScale);
    engine::Collider* c = hitEvent.collider.get();
    if (c && c->compareTag("Player")) hurt(kLaserHitPerFrame);
}

void Player_Script::hurt(float amount, bool lessShieldValue) {
    // With shieldValue 3, a laser frame of 2.5 becomes 0, not a gain of 0.5.
    if (lessShieldValue) amount = std::max(amount - shieldValue, 0.0f);
    IVA_Player* health = IVA_Player::ivaPlayer.get();
    if (!health) return;
    health->DecreaseHealthPlayer(amount);
    deathCheck();
}

void Player_Script::explode() {
    if (Explosion) world().instantiate(Explosion, transform().position(), transform().rotation());
}

// triggerSwitch is the latch: it closes before anything else happens, so a second hit returns at
// the guard. If health or manager is missing, the latch stays open for a later hit.
void Player_Script::deathCheck() {
    IVA_Player* health = IVA_Player::ivaPlayer.get();
    ManagerGeneraly* m = manager();
    if (!health || !m || health->currentHealthPlayer > 0 || !triggerSwitch) return;
    triggerSwitch = false;
    // The collider goes with the ship at every death; only the respawn's clock brings it back.
    m->ColliderOffPlayer();
    // The count is tested before it is lowered, so a ship lost at life 1 still respawns, and one
    // lost at life 0 ends the run.
    if (m->life > 0) {
        explode();
        m->LifeDecrease(1);
        m->DisablePlayer();
        if (OnOffPlayer* respawn = OnOffPlayer::onOff.get()) respawn->activeTimer = true;
        return;
    }
    m->DisablePlayer();
    explode();
    LifePlusAdsVantor* offer = LifePlusAdsVantor::instance.get();
    // Without lifePlus or an offer instance, the game-over routine starts instead.
    if (lifePlus && offer)
        offer->startRoutine("LifePlus");
    else
        m->startRoutine("GameOver");
}

}  // namespace game
