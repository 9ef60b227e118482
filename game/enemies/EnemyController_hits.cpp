// What hurts an enemy (the ship's bullets, missiles, shield, body and laser) and its deaths.
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/HomingMissile.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ObjectPool.h"
#include "game/core/PlayerShipShots_Script.h"
#include "game/core/Player_Script.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyGameManager.h"
#include "game/enemies/LaserDamage.h"
#include "game/mission/Enemy_Galaga.h"
#include "game/mission/Enemy_Galaga_3.h"

namespace game {
namespace {

using Kind = EnemyController::Kind;

// What the ship's shield and body take from an enemy each physics step of contact.
constexpr float kShipContactLoss = 1;
// These come off life once per physics step: a point of boss life lasts 200 steps of shield
// contact at 0.005, against 20 steps at 0.05, 4 at 0.25 and 2 at 0.5.
constexpr float kShieldLossBoss = 0.005f;
constexpr float kShieldLossMiniBoss = 0.05f;
constexpr float kShieldLossHarras = 0.25f;
constexpr float kShieldLossOther = 0.5f;
constexpr float kMissileHitScale = 1.2f;
constexpr float kBigEnemyBurstScale = 1.4f;

ManagerGeneraly* manager() {
    return ManagerGeneraly::instance.get();
}
EnemyGameManager* drops() {
    return EnemyGameManager::singleton.get();
}

// A missing ship or a ship with no shield object counts as shield down, so shipContact then goes
// ahead.
bool shipShieldUp() {
    Player_Script* ship = Player_Script::singleton.get();
    engine::Object* shield = ship ? ship->shield.get() : nullptr;
    return shield && shield->activeSelf();
}

// A bullet or missile already used up this step (switched off or on its way out) hits nothing more.
bool spent(const engine::Object& shot) {
    return !shot.activeInHierarchy() || shot.destroyRequested();
}

void closeBar() {
    if (ManagerGeneraly* m = manager()) m->ActivebarMiniBoss(false);
}

}  // namespace

// An enemy with no shield object counts as unshielded. Only the contact handlers ask this, and
// only for Random and Harras; bullets, missiles and the laser hurt through a raised shield.
bool EnemyController::ownShieldUp() const {
    engine::Object* s = shieldEnemy.get();
    return s && s->activeSelf();
}

// Looks at the object's tag, not at kind_, so an object tagged Meteor ignores bullets, missiles
// and laser damage whatever its kind, while the contact handlers go by Kind::Meteor.
bool EnemyController::ownTagMeteor() const {
    return object().compareTag("Meteor");
}

void EnemyController::score(int points) {
    if (ManagerGeneraly* m = manager()) m->ScoreIncrease(points);
}

void EnemyController::hitEffectHere(bool shieldHit) {
    showEffect(shieldHit ? &PoolObject::GetObject_Hit_Shield_Player : &PoolObject::GetObject_Hit_Enemy,
               transform(), sizeHit);
}

// The gate for each death here: the first caller gets true and goes on to the effect, points and
// removal, and later callers get false. It also clears switchs, so code that depends on switchs
// has to test it before claiming.
bool EnemyController::claimDeath() {
    if (dead_) return false;
    dead_ = true;
    switchs = false;
    return true;
}

// Tells the formation component on the same object that its enemy is gone; for the other kinds it
// does nothing.
void EnemyController::takeDelete() {
    if (kind_ == Kind::Galaga) {
        if (auto* g = object().getComponent<Enemy_Galaga>()) g->TakeDelete();
    } else if (kind_ == Kind::Galaga_3) {
        if (auto* g = object().getComponent<Enemy_Galaga_3>()) g->TakeDelete();
    }
}

// --- deaths ---

void EnemyController::ordinaryDeath(bool byMissile) {
    // Points, drop and removal happen once per enemy, because a second call stops here.
    if (!claimDeath()) return;
    showEffect(byMissile ? &PoolObject::GetObject_Explosion_4 : &PoolObject::GetObject_Explosion_1,
               transform(), sizeExplosion);
    if (EnemyGameManager* g = drops()) g->PowerUpGenerate(transform());
    removeObject(object());
    score(kScore);
}

// Callers test switchs first, since claimDeath clears it and this method does not look at it.
void EnemyController::formationDeath() {
    if (!claimDeath()) return;
    showEffect(&PoolObject::GetObject_Explosion_4, transform(), sizeExplosion);
    if (EnemyGameManager* g = drops()) g->PowerUpGenerate(transform());
    score(kScore);
    // The formation component is told before the object is removed, the same order as in
    // shipContact and shieldContact.
    takeDelete();
    removeObject(object());
}

// The full reward for bullet and laser kills. The other ways a Random dies have their own
// sequences: a missile pays the same but shows a different burst, the ship's shield pays points
// without coins, and ramming pays nothing.
void EnemyController::miniBossDeath() {
    if (!claimDeath()) return;
    showEffect(&PoolObject::GetObject_Explosion_1, transform(), sizeExplosion);
    removeObject(object());
    closeBar();
    score(kMiniBossScore);
    if (EnemyGameManager* g = drops()) g->PowerUpGenerateMiniBoss(transform());
}

// Explosion and removal only: no points, no drop and no word to a formation component. It is used
// for enemies that break on the ship's body.
void EnemyController::destroyQuietly(bool explosion4, engine::Vec3 scale) {
    if (!claimDeath()) return;
    showEffect(explosion4 ? &PoolObject::GetObject_Explosion_4 : &PoolObject::GetObject_Explosion_1,
               transform(), scale);
    removeObject(object());
}

// --- contacts ---

void EnemyController::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("Destructor")) {
        // Claiming first makes any later contact find dead_ set, so an enemy removed by the
        // boundary pays no points and drops nothing. The result is ignored because the object goes
        // either way.
        claimDeath();
        removeObject(object());
    } else if (other.compareTag("PlayerBullet")) {
        bulletHit(other.object());
    } else if (other.compareTag("Missile")) {
        missileHit(other.object());
    }
}

// Body and shield contact drain life for as long as they last, so they are handled on stay, while
// a shot strikes once and is handled on enter.
void EnemyController::onTriggerStay(engine::Collider& other) {
    if (other.compareTag("Player"))
        shipContact(other);
    else if (other.compareTag("Shield"))
        shieldContact();
}

void EnemyController::bulletHit(engine::Object& bullet) {
    // Leaves before any removeObject call, so the bullet is not used up on these enemies.
    if (ownTagMeteor() || kind_ == Kind::Target) return;
    auto* shot = bullet.getComponent<PlayerShipShots_Script>();
    if (!shot || spent(bullet)) return;
    // A dead enemy that is still present uses the bullet up without an effect, a drop or a second
    // death.
    if (dead_) {
        removeObject(bullet);
        return;
    }
    float d = shot->damage;
    if (ordinary() || formation()) {
        if (life > 0) {
            life -= d;
            hitEffectHere(false);
            removeObject(bullet);
        }
        // Tested after the damage rather than as its alternative, so the killing shot ends the
        // enemy at once: life 3 and damage 5 give -2 and a death in this call. A formation enemy
        // with switchs off stays at 0 or below until a later hit finds switchs on.
        if (life <= 0) {
            if (!formation())
                ordinaryDeath(false);
            else if (switchs)
                formationDeath();
        }
    } else if (kind_ == Kind::Random || kind_ == Kind::Boss || kind_ == Kind::SnakeBoss) {
        if (life > 0) {
            life -= d;
            lowerBar(d);
            hitEffectHere(false);
            // Rolled on each damaging hit, the killing one included, so a Random's last hit can
            // drop something here and its death coins as well.
            if (EnemyGameManager* g = drops()) g->PowerUpGenerateEnemyRandom(transform());
            removeObject(bullet);
        }
        if (life <= 0) {
            // A boss or snake head at 0 is left to its own script; the bullet is used up all the same.
            if (kind_ == Kind::Random) miniBossDeath();
            // Needed when life was already at 0 before this hit, because the block above was then
            // skipped and the bullet is still in play.
            removeObject(bullet);
        }
    }
}

// Follows bulletHit's steps, with explosions in place of the small hit effect and without the drop
// roll on hits against big enemies.
void EnemyController::missileHit(engine::Object& missile) {
    if (ownTagMeteor() || kind_ == Kind::Target) return;
    auto* rocket = missile.getComponent<HomingMissile>();
    if (!rocket || spent(missile)) return;
    if (dead_) {
        removeObject(missile);
        return;
    }
    float d = rocket->damMissle;
    if (ordinary() || formation()) {
        if (life > 0) {
            life -= d;
            showEffect(&PoolObject::GetObject_Explosion_4, transform(), sizeExplosion);
            removeObject(missile);
        }
        // A formation enemy with switchs off is left alone here even at 0 life, and the missile is
        // then used up only if it did damage above.
        if (life <= 0 && (!formation() || switchs)) {
            if (formation())
                formationDeath();
            else
                ordinaryDeath(true);
            removeObject(missile);
        }
    } else if (kind_ == Kind::Random || kind_ == Kind::Boss || kind_ == Kind::SnakeBoss) {
        if (life > 0) {
            life -= d;
            lowerBar(d);
            // Shown where the missile is, not at the enemy's centre, so on a big enemy the burst
            // marks the place that was struck.
            showEffect(&PoolObject::GetObject_Explosion_4, missile.transform(), kMissileHitScale);
            removeObject(missile);
        }
        if (life <= 0) {
            // Comes before the kind is looked at, so a Boss or SnakeBoss at 0 shows this burst for
            // each further missile, while only a Random dies here.
            showEffect(&PoolObject::GetObject_Explosion_4, transform(), kBigEnemyBurstScale);
            // Pays the same points and coins as miniBossDeath but without its Explosion_1, as the
            // larger burst above has already been shown.
            if (kind_ == Kind::Random && claimDeath()) {
                score(kMiniBossScore);
                if (EnemyGameManager* g = drops()) g->PowerUpGenerateMiniBoss(transform());
                removeObject(object());
                closeBar();
            }
            removeObject(missile);
        }
    }
}

void EnemyController::shipContact(engine::Collider& ship) {
    // While the ship's shield is up, contact counts through shieldContact alone, so body damage is
    // not added to shield damage.
    if (dead_ || shipShieldUp()) return;
    auto hitShip = [&] { showEffect(&PoolObject::GetObject_Hit_Player, ship.transform(), sizeHit); };
    switch (kind_) {
        case Kind::Galaga:
        case Kind::Galaga_3:
            // Draining and dying fall in different steps: with life 2, two steps of contact bring
            // it to 0 and the third destroys the enemy, provided switchs is on. Ramming pays no
            // points and no drop.
            if (life > 0) {
                life -= kShipContactLoss;
                showEffect(&PoolObject::GetObject_Hit_Player, transform(), sizeHit);
            } else if (switchs && claimDeath()) {
                showEffect(&PoolObject::GetObject_Explosion_4, transform(), sizeExplosion);
                takeDelete();
                removeObject(object());
            }
            break;
        case Kind::Random:
        case Kind::Harras:
            // The enemy's own shield blocks the contact altogether. Without it a Random loses 1
            // life per step, while a Harras breaks at the first touch whatever its life.
            if (!ownShieldUp() && life > 0) {
                if (kind_ == Kind::Random) {
                    life -= kShipContactLoss;
                    lowerBar(kShipContactLoss);
                } else {
                    destroyQuietly(false, sizeExplosion);
                }
                hitShip();
            }
            // A Random drained from 1 to 0 above dies in this same step. After destroyQuietly the
            // claim fails, so a Harras cannot explode twice.
            if (life <= 0 && claimDeath()) {
                showEffect(&PoolObject::GetObject_Explosion_1, transform(), sizeExplosion);
                if (kind_ == Kind::Random) closeBar();
                removeObject(object());
            }
            break;
        case Kind::Boss:
        case Kind::SnakeBoss:
            // Ramming can bring a boss or snake head to 0 or below but does not remove it; its end
            // is left to its own script.
            if (life > 0) {
                life -= kShipContactLoss;
                lowerBar(kShipContactLoss);
                hitShip();
            }
            break;
        case Kind::Meteor:
        case Kind::Target:
            break;
        default:
            // The remaining kinds are destroyed at first touch whatever life they have left,
            // without points or a drop.
            destroyQuietly(false, sizeExplosion);
            break;
    }
}

void EnemyController::shieldContact() {
    if (dead_) return;
    if (kind_ == Kind::Meteor) {
        auto* circle = object().getComponent<engine::CircleCollider>();
        // Life is not consulted for a meteor: one step of shield contact destroys it, provided its
        // circle collider is present and enabled. No points are given.
        if (circle && circle->enabled() && claimDeath()) {
            // The explosion goes to pointExplo when one is set, and otherwise to the meteor's own
            // position.
            const engine::Transform& at = pointExplo ? pointExplo->transform() : transform();
            showEffect(&PoolObject::GetObject_Explosion_4, at, sizeExplosion);
            removeObject(object());
        }
        return;
    }
    if (kind_ == Kind::Target) return;

    if (life > 0) {
        float loss = kShieldLossOther;
        bool hurts = true;
        switch (kind_) {
            case Kind::Boss:
            case Kind::SnakeBoss:
                loss = kShieldLossBoss;
                break;
            case Kind::Random:
                loss = kShieldLossMiniBoss;
                hurts = !ownShieldUp();
                break;
            case Kind::Harras:
                loss = kShieldLossHarras;
                hurts = !ownShieldUp();
                break;
            default:
                break;
        }
        if (hurts) {
            life -= loss;
            lowerBar(loss);
            hitEffectHere(true);
        }
    }

    // Tested after the drain, so death comes in the step that uses up the last life: a Harras at
    // 0.3 drops to 0.05 and survives, then to -0.2 and dies.
    if (life > 0) return;
    switch (kind_) {
        case Kind::Random:
        case Kind::Harras:
            if (!claimDeath()) return;
            showEffect(&PoolObject::GetObject_Explosion_1, transform(), sizeExplosion);
            if (kind_ == Kind::Random) {
                score(kMiniBossScore);
                closeBar();
            } else {
                score(kScore);
            }
            removeObject(object());
            break;
        case Kind::Galaga:
        case Kind::Galaga_3:
            // switchs is tested first on purpose: claiming first would mark the enemy dead without
            // removing it, and later hits would then skip it.
            if (!switchs || !claimDeath()) return;
            showEffect(&PoolObject::GetObject_Explosion_4, transform(), sizeExplosion);
            score(kScore);
            takeDelete();
            removeObject(object());
            break;
        case Kind::Boss:
        case Kind::SnakeBoss:
            break;
        default:
            if (!claimDeath()) return;
            showEffect(&PoolObject::GetObject_Explosion_1, transform(), sizeExplosion);
            score(kScore);
            removeObject(object());
            break;
    }
}

// --- the laser ---

void EnemyController::LifeDecreaseLaser(const engine::RayHit& hit) {
    // A hit point above the view costs the enemy nothing and shows no effect.
    if (aboveView(world(), hit.point.y) || dead_) return;
    engine::Transform* hitTransform = hit.transform();
    showEffect(&PoolObject::GetObject_Hit_Laser_Enemy, engine::Vec3{hit.point, 0},
               hitTransform ? hitTransform->rotation() : 0.0f, kLaserHitScale);
    engine::Collider* c = hit.collider.get();
    // Damage depends on the tag of the collider the ray struck; the hit effect above is shown
    // whatever the tag.
    bool hurts = c && (c->compareTag("Enemy") || c->compareTag("Snake"));
    if (hurts && !ownTagMeteor() && kind_ != Kind::Target && life > 0) {
        float d = shipLaserDamage(LaserTable::Enemy);
        life -= d;
        lowerBar(d);
    }
    // Reached even when this hit did no damage, so a formation enemy left at 0 while switchs was
    // off dies at the first laser hit after it comes on. A Boss or SnakeBoss matches no branch
    // below.
    if (life > 0) return;
    if (kind_ == Kind::Random)
        miniBossDeath();
    else if (formation() && switchs)
        formationDeath();
    else if (ordinary())
        ordinaryDeath(false);
}

}  // namespace game
