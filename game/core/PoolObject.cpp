/*
 * Supplies bullets, effects and coins from lists of reusable copies, so that play can switch an
 * old copy on again instead of making a new one. Each kind is described by two lookups: kind()
 * gathers its count, list and origins, and templateOf() picks the template, which for the player's
 * bullets, sidekick bullets and muzzle flashes depends on the selected ship. Both results go to
 * ObjectPool, through fill() at start, get() for a reusable copy and make() for an additional one.
 * onCreate() has to settle which pool is the scene's instance before start() fills anything.
 */
#include "game/core/PoolObject.h"

#include <stdexcept>
#include <string>

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/core/ManagerGeneraly.h"

namespace game {
namespace {

// The manager is asked at each call and nothing is cached, so template choice follows its current
// selectPlayer. Without a manager, ship 0 is assumed.
int selectedShip() {
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    return m ? m->selectPlayer : 0;
}

// The index stays signed until it has been checked, so -1 is reported as -1 instead of turning
// into a huge unsigned number. The result refers into the list itself, so the list must not be
// resized while the reference is in use.
const engine::TemplateRef& entry(const std::vector<engine::TemplateRef>& list, int index, const char* field) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range(std::string("PoolObject: ") + field + " has no entry " +
                                std::to_string(index));
    return list[static_cast<std::size_t>(index)];
}

// An empty result means the list is acceptable. A list longer than needed passes, but its extra
// entries must be filled too: ten bullet templates with the tenth empty are refused although nine
// are enough.
std::string missingTemplate(const std::vector<engine::TemplateRef>& list, std::size_t needed,
                            const char* field) {
    if (list.size() < needed) return std::string(field) + " needs " + std::to_string(needed) + " templates";
    for (const auto& t : list)
        if (!t) return std::string(field) + " has an empty entry";
    return {};
}

}  // namespace

// Only templates and counts are described. The istanzePrefab lists are left out because they hold
// copies made while the game runs.
void PoolObject::describe(engine::Describe<PoolObject>& d) {
    using P = PoolObject;
    d.field("prefabBullet", &P::prefabBullet)
        .field("prefabBulletSide", &P::prefabBulletSide)
        .field("muzzlePrefab_Player", &P::muzzlePrefab_Player)
        .field("hitPrefab_Player", &P::hitPrefab_Player)
        .field("hitPrefab_Shield_Player", &P::hitPrefab_Shield_Player)
        .field("hitPrefab_Laser_Player", &P::hitPrefab_Laser_Player)
        .field("hitPrefab_Enemy", &P::hitPrefab_Enemy)
        .field("hitPrefab_Laser_Enemy", &P::hitPrefab_Laser_Enemy)
        .field("prefab_Explosion_1", &P::prefab_Explosion_1)
        .field("prefab_Explosion_3", &P::prefab_Explosion_3)
        .field("prefab_Explosion_4", &P::prefab_Explosion_4)
        .field("muzzlePrefab_Enemy_Blue", &P::muzzlePrefab_Enemy_Blue)
        .field("muzzlePrefab_Enemy_Red", &P::muzzlePrefab_Enemy_Red)
        .field("powerUpPrefab_Coins", &P::powerUpPrefab_Coins);
    d.field("istanceNumberBullet", &P::istanceNumberBullet)
        .field("istanceNumberBulSide", &P::istanceNumberBulSide)
        .field("istanceNumberMuzzle", &P::istanceNumberMuzzle)
        .field("istanceNumberHit_Player", &P::istanceNumberHit_Player)
        .field("istanceNumberHit_Shield_Player", &P::istanceNumberHit_Shield_Player)
        .field("istanceNumberHit_Laser_Player", &P::istanceNumberHit_Laser_Player)
        .field("istanceNumberHit_Enemy", &P::istanceNumberHit_Enemy)
        .field("istanceNumberHit_Laser_Enemy", &P::istanceNumberHit_Laser_Enemy)
        .field("istanceNumber_Explosion_1", &P::istanceNumber_Explosion_1)
        .field("istanceNumber_Explosion_3", &P::istanceNumber_Explosion_3)
        .field("istanceNumber_Explosion_4", &P::istanceNumber_Explosion_4)
        .field("istanceNumberMuzzleEnemyBlue", &P::istanceNumberMuzzleEnemyBlue)
        .field("istanceNumberMuzzleEnemyRed", &P::istanceNumberMuzzleEnemyRed)
        .field("istanceNumberPowerUp_Coins", &P::istanceNumberPowerUp_Coins);
    // A missing template would only show when the first copy is asked for; refuse the data instead.
    d.check([](const P& p) -> std::string {
        // The sizes follow from the lookups in templateOf(): ships 0..8 need 9 bullet templates,
        // ships 3..8 need 6 sidekick templates, and the largest value in kMuzzleOfShip is 3, so 4
        // flashes are needed. Changing that table or kFirstShipWithSidekicks means changing these
        // numbers. The first failure is the one reported.
        if (auto e = missingTemplate(p.prefabBullet, 9, "prefabBullet"); !e.empty()) return e;
        if (auto e = missingTemplate(p.prefabBulletSide, 6, "prefabBulletSide"); !e.empty()) return e;
        if (auto e = missingTemplate(p.muzzlePrefab_Player, 4, "muzzlePrefab_Player"); !e.empty()) return e;
        // The loop goes over pointers so that no template reference is copied. The message is
        // shared and does not say which field is empty.
        for (const engine::TemplateRef* t :
             {&p.hitPrefab_Player, &p.hitPrefab_Shield_Player, &p.hitPrefab_Laser_Player, &p.hitPrefab_Enemy,
              &p.hitPrefab_Laser_Enemy, &p.prefab_Explosion_1, &p.prefab_Explosion_3, &p.prefab_Explosion_4,
              &p.muzzlePrefab_Enemy_Blue, &p.muzzlePrefab_Enemy_Red, &p.powerUpPrefab_Coins})
            if (!*t) return "every effect and coin kind needs its template";
        // Zero is accepted, since a get can make a copy when the list has none to offer.
        for (int n :
             {p.istanceNumberBullet, p.istanceNumberBulSide, p.istanceNumberMuzzle, p.istanceNumberHit_Player,
              p.istanceNumberHit_Shield_Player, p.istanceNumberHit_Laser_Player, p.istanceNumberHit_Enemy,
              p.istanceNumberHit_Laser_Enemy, p.istanceNumber_Explosion_1, p.istanceNumber_Explosion_3,
              p.istanceNumber_Explosion_4, p.istanceNumberMuzzleEnemyBlue, p.istanceNumberMuzzleEnemyRed,
              p.istanceNumberPowerUp_Coins})
            if (n < 0) return "a count cannot be negative";
        // Empty text tells the caller that the data passed.
        return {};
    });
}

// The first live pool keeps the instance, and a later one only marks itself and asks for its own
// destruction. Once the earlier pool is gone its reference yields null, and a new pool can take
// the place.
void PoolObject::onCreate() {
    if (PoolObject* other = instance.get(); other && other != this) {
        // Lets start() return at once if it still runs on an object already due for destruction,
        // so no copies are made for it.
        duplicate_ = true;
        world().destroy(object());
        return;
    }
    instance = this;
    child = object();
}

void PoolObject::start() {
    if (duplicate_) return;
    for (int w = 0; w < kKinds; ++w) {
        auto which = static_cast<Which>(w);
        // Without this skip, ship 2 would ask for sidekick entry 2 - 3 = -1 and entry() would
        // throw, ending the fill before the remaining kinds were reached.
        if (which == kSidekick && selectedShip() < kFirstShipWithSidekicks) continue;  // that ship has none
        fill(kind(which), templateOf(which));
    }
}

// Each case must pair the count and the list of the same kind. The enumerator is also the index
// into origins_, which has kKinds slots, so w must be below kKinds.
ObjectPool::Kind PoolObject::kind(Which w) {
    auto& o = origins_[static_cast<std::size_t>(w)];
    switch (w) {
        case kBullet:
            return {istanceNumberBullet, istanzePrefabBullet, o};
        case kSidekick:
            return {istanceNumberBulSide, istanzePrefabBulSide, o};
        case kMuzzle:
            return {istanceNumberMuzzle, istanzePrefabMuzzle, o};
        case kHitPlayer:
            return {istanceNumberHit_Player, istanzePrefabHit_Player, o};
        case kHitShieldPlayer:
            return {istanceNumberHit_Shield_Player, istanzePrefabHit_Shield_Player, o};
        case kHitLaserPlayer:
            return {istanceNumberHit_Laser_Player, istanzePrefabHit_Laser_Player, o};
        case kHitEnemy:
            return {istanceNumberHit_Enemy, istanzePrefabHit_Enemy, o};
        case kHitLaserEnemy:
            return {istanceNumberHit_Laser_Enemy, istanzePrefabHit_Laser_Enemy, o};
        case kExplosion1:
            return {istanceNumber_Explosion_1, istanzePrefab_Explosion_1, o};
        case kExplosion3:
            return {istanceNumber_Explosion_3, istanzePrefab_Explosion_3, o};
        case kExplosion4:
            return {istanceNumber_Explosion_4, istanzePrefab_Explosion_4, o};
        case kMuzzleEnemyBlue:
            return {istanceNumberMuzzleEnemyBlue, istanzePrefabMuzzleEnemyBlue, o};
        case kMuzzleEnemyRed:
            return {istanceNumberMuzzleEnemyRed, istanzePrefabMuzzleEnemyRed, o};
        case kCoins:
        // kKinds is a size and not a kind; it is listed only to complete the switch. Coins share
        // the exit, which gives the function a return after the switch.
        case kKinds:
            break;
    }
    return {istanceNumberPowerUp_Coins, istanzePrefabPowerUp_Coins, o};
}

// The result refers to a member or to an element of a member list, so it lives only as long as the
// pool and the unchanged list. The three ship-dependent kinds throw std::out_of_range when the
// ship has no entry.
const engine::TemplateRef& PoolObject::templateOf(Which w) const {
    int ship = selectedShip();
    switch (w) {
        case kBullet:
            return entry(prefabBullet, ship, "prefabBullet");
        case kSidekick:
            // The list starts at the first ship with sidekicks: ship 3 reads entry 0 and ship 8
            // reads entry 5.
            return entry(prefabBulletSide, ship - kFirstShipWithSidekicks, "prefabBulletSide");
        case kMuzzle: {
            // The range test guards the table lookup. Ship 7 maps to flash 2, while ship 9 lies
            // outside the table and is used unchanged, so with only four flashes entry() throws.
            bool known = ship >= 0 && ship < static_cast<int>(kMuzzleOfShip.size());
            return entry(muzzlePrefab_Player, known ? kMuzzleOfShip[static_cast<std::size_t>(ship)] : ship,
                         "muzzlePrefab_Player");
        }
        case kHitPlayer:
            return hitPrefab_Player;
        case kHitShieldPlayer:
            return hitPrefab_Shield_Player;
        case kHitLaserPlayer:
            return hitPrefab_Laser_Player;
        case kHitEnemy:
            return hitPrefab_Enemy;
        case kHitLaserEnemy:
            return hitPrefab_Laser_Enemy;
        case kExplosion1:
            return prefab_Explosion_1;
        case kExplosion3:
            return prefab_Explosion_3;
        case kExplosion4:
            return prefab_Explosion_4;
        case kMuzzleEnemyBlue:
            return muzzlePrefab_Enemy_Blue;
        case kMuzzleEnemyRed:
            return muzzlePrefab_Enemy_Red;
        case kCoins:
        case kKinds:
            break;
    }
    return powerUpPrefab_Coins;
}

// Kind and template are looked up anew for each request, so this can throw if the selected ship
// has no bullet entry, even after start() succeeded with another ship.
engine::Object& PoolObject::GetObject_Bullet_Player() {
    return get(kind(kBullet), templateOf(kBullet));
}
// Call this only with ship 3 or higher selected; a lower one gives a negative index and
// std::out_of_range.
engine::Object& PoolObject::GetObject_Bullet_Sidekick() {
    return get(kind(kSidekick), templateOf(kSidekick));
}
engine::Object& PoolObject::GetObject_Muzzle() {
    return get(kind(kMuzzle), templateOf(kMuzzle));
}
engine::Object& PoolObject::GetObject_Hit_Player() {
    return get(kind(kHitPlayer), templateOf(kHitPlayer));
}
engine::Object& PoolObject::GetObject_Hit_Shield_Player() {
    return get(kind(kHitShieldPlayer), templateOf(kHitShieldPlayer));
}
// LifeDecreasePlayer passes this method to showEffect for each laser ray that gets past the shield
// check.
engine::Object& PoolObject::GetObject_Hit_Laser_Player() {
    return get(kind(kHitLaserPlayer), templateOf(kHitLaserPlayer));
}
engine::Object& PoolObject::GetObject_Hit_Enemy() {
    return get(kind(kHitEnemy), templateOf(kHitEnemy));
}
engine::Object& PoolObject::GetObject_Hit_Laser_Enemy() {
    return get(kind(kHitLaserEnemy), templateOf(kHitLaserEnemy));
}
// From the hit effects on, templates are single members, so the selected ship plays no part.
engine::Object& PoolObject::GetObject_Explosion_1() {
    return get(kind(kExplosion1), templateOf(kExplosion1));
}
engine::Object& PoolObject::GetObject_Explosion_3() {
    return get(kind(kExplosion3), templateOf(kExplosion3));
}
engine::Object& PoolObject::GetObject_Explosion_4() {
    return get(kind(kExplosion4), templateOf(kExplosion4));
}
engine::Object& PoolObject::GetObject_Muzzle_Enemy_Blue() {
    return get(kind(kMuzzleEnemyBlue), templateOf(kMuzzleEnemyBlue));
}
engine::Object& PoolObject::GetObject_Muzzle_Enemy_Red() {
    return get(kind(kMuzzleEnemyRed), templateOf(kMuzzleEnemyRed));
}
engine::Object& PoolObject::GetObject_PowerUp_Coins() {
    return get(kind(kCoins), templateOf(kCoins));
}

// This group calls make() where the getters call get(), so the list grows by one even if a
// switched-off copy is waiting.
engine::Object& PoolObject::InstanceObject_Bullet_Player() {
    return make(kind(kBullet), templateOf(kBullet));
}
// The same limit holds as for the sidekick getter: ships 0..2 have no template and the lookup
// throws.
engine::Object& PoolObject::InstanceObject_Bullet_Sidekick() {
    return make(kind(kSidekick), templateOf(kSidekick));
}
engine::Object& PoolObject::InstanceObject_Muzzle() {
    return make(kind(kMuzzle), templateOf(kMuzzle));
}
engine::Object& PoolObject::InstanceObject_Hit_Player() {
    return make(kind(kHitPlayer), templateOf(kHitPlayer));
}
engine::Object& PoolObject::InstanceObject_Hit_Shield_Player() {
    return make(kind(kHitShieldPlayer), templateOf(kHitShieldPlayer));
}
engine::Object& PoolObject::InstanceObject_Hit_Laser_Player() {
    return make(kind(kHitLaserPlayer), templateOf(kHitLaserPlayer));
}
engine::Object& PoolObject::InstanceObject_Hit_Enemy() {
    return make(kind(kHitEnemy), templateOf(kHitEnemy));
}
engine::Object& PoolObject::InstanceObject_Hit_Laser_Enemy() {
    return make(kind(kHitLaserEnemy), templateOf(kHitLaserEnemy));
}
engine::Object& PoolObject::InstanceObject_Explosion_1() {
    return make(kind(kExplosion1), templateOf(kExplosion1));
}
engine::Object& PoolObject::InstanceObject_Explosion_3() {
    return make(kind(kExplosion3), templateOf(kExplosion3));
}
engine::Object& PoolObject::InstanceObject_Explosion_4() {
    return make(kind(kExplosion4), templateOf(kExplosion4));
}
engine::Object& PoolObject::InstanceObject_Muzzle_Enemy_Blue() {
    return make(kind(kMuzzleEnemyBlue), templateOf(kMuzzleEnemyBlue));
}
engine::Object& PoolObject::InstanceObject_Muzzle_Enemy_Red() {
    return make(kind(kMuzzleEnemyRed), templateOf(kMuzzleEnemyRed));
}
// kCoins reaches its count, list and template through the final returns of kind() and
// templateOf(), not through a case of its own.
engine::Object& PoolObject::InstanceObject_PowerUp_Coins() {
    return make(kind(kCoins), templateOf(kCoins));
}

}  // namespace game
