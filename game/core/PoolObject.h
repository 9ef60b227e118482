#pragma once
// The scene's pool of the player's bullets, sidekick bullets and muzzle flashes, the hit effects, the
// explosions, the enemies' muzzle flashes and the coins. The bullets, sidekick bullets and flashes of the
// player come from the templates of the ship selected for the mission.

#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"
#include "game/core/ObjectPool.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class PoolObject : public ObjectPool {
public:
    using List = std::vector<engine::Ref<engine::Object>>;

    static inline engine::Ref<PoolObject> instance;
    // Selected ship 0..8 to its entry of muzzlePrefab_Player; any other ship index is used as it is.
    static constexpr std::array<int, 9> kMuzzleOfShip{0, 1, 1, 2, 3, 3, 3, 2, 0};
    static constexpr int kFirstShipWithSidekicks = 3;

    // Templates.
    std::vector<engine::TemplateRef> prefabBullet;      // one per ship
    std::vector<engine::TemplateRef> prefabBulletSide;  // one per ship 3..8
    std::vector<engine::TemplateRef> muzzlePrefab_Player;
    engine::TemplateRef hitPrefab_Player, hitPrefab_Shield_Player, hitPrefab_Laser_Player, hitPrefab_Enemy,
        hitPrefab_Laser_Enemy, prefab_Explosion_1, prefab_Explosion_3, prefab_Explosion_4,
        muzzlePrefab_Enemy_Blue, muzzlePrefab_Enemy_Red, powerUpPrefab_Coins;

    // Counts: the design number at start, then the length of the list.
    int istanceNumberBullet = 0, istanceNumberBulSide = 0, istanceNumberMuzzle = 0,
        istanceNumberHit_Player = 0, istanceNumberHit_Shield_Player = 0, istanceNumberHit_Laser_Player = 0,
        istanceNumberHit_Enemy = 0, istanceNumberHit_Laser_Enemy = 0, istanceNumber_Explosion_1 = 0,
        istanceNumber_Explosion_3 = 0, istanceNumber_Explosion_4 = 0, istanceNumberMuzzleEnemyBlue = 0,
        istanceNumberMuzzleEnemyRed = 0, istanceNumberPowerUp_Coins = 0;

    // Every copy made of each kind, in order of making.
    List istanzePrefabBullet, istanzePrefabBulSide, istanzePrefabMuzzle, istanzePrefabHit_Player,
        istanzePrefabHit_Shield_Player, istanzePrefabHit_Laser_Player, istanzePrefabHit_Enemy,
        istanzePrefabHit_Laser_Enemy, istanzePrefab_Explosion_1, istanzePrefab_Explosion_3,
        istanzePrefab_Explosion_4, istanzePrefabMuzzleEnemyBlue, istanzePrefabMuzzleEnemyRed,
        istanzePrefabPowerUp_Coins;

    static void describe(engine::Describe<PoolObject>& d);
    void onCreate() override;
    void start() override;

    // The first switched-off copy of the kind, as its template made it, or one more. Never empty; the caller
    // places it and switches it on.
    engine::Object& GetObject_Bullet_Player();
    engine::Object& GetObject_Bullet_Sidekick();
    engine::Object& GetObject_Muzzle();
    engine::Object& GetObject_Hit_Player();
    engine::Object& GetObject_Hit_Shield_Player();
    engine::Object& GetObject_Hit_Laser_Player();
    engine::Object& GetObject_Hit_Enemy();
    engine::Object& GetObject_Hit_Laser_Enemy();
    engine::Object& GetObject_Explosion_1();
    engine::Object& GetObject_Explosion_3();
    engine::Object& GetObject_Explosion_4();
    engine::Object& GetObject_Muzzle_Enemy_Blue();
    engine::Object& GetObject_Muzzle_Enemy_Red();
    engine::Object& GetObject_PowerUp_Coins();

    // One more copy of the kind, switched off.
    engine::Object& InstanceObject_Bullet_Player();
    engine::Object& InstanceObject_Bullet_Sidekick();
    engine::Object& InstanceObject_Muzzle();
    engine::Object& InstanceObject_Hit_Player();
    engine::Object& InstanceObject_Hit_Shield_Player();
    engine::Object& InstanceObject_Hit_Laser_Player();
    engine::Object& InstanceObject_Hit_Enemy();
    engine::Object& InstanceObject_Hit_Laser_Enemy();
    engine::Object& InstanceObject_Explosion_1();
    engine::Object& InstanceObject_Explosion_3();
    engine::Object& InstanceObject_Explosion_4();
    engine::Object& InstanceObject_Muzzle_Enemy_Blue();
    engine::Object& InstanceObject_Muzzle_Enemy_Red();
    engine::Object& InstanceObject_PowerUp_Coins();

private:
    enum Which {
        kBullet,
        kSidekick,
        kMuzzle,
        kHitPlayer,
        kHitShieldPlayer,
        kHitLaserPlayer,
        kHitEnemy,
        kHitLaserEnemy,
        kExplosion1,
        kExplosion3,
        kExplosion4,
        kMuzzleEnemyBlue,
        kMuzzleEnemyRed,
        kCoins,
        kKinds
    };
    Kind kind(Which w);
    // The kind's template; for the ship's three kinds, the one of the selected ship.
    const engine::TemplateRef& templateOf(Which w) const;

    engine::Ref<engine::Object> child;  // the pool's own object, parent of every copy
    bool duplicate_ = false;
    std::array<std::vector<engine::TemplateRef>, kKinds> origins_;
};

}  // namespace game
