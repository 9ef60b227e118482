#pragma once
// The scene's pool of the fourteen kinds of enemy bullet. Every kind takes its template from one list, at the
// index its iD_ field names.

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

class PoolObjectBulletEnemy : public ObjectPool {
public:
    using List = std::vector<engine::Ref<engine::Object>>;
    static constexpr int kKinds = 14;

    static inline engine::Ref<PoolObjectBulletEnemy> instance;

    std::vector<engine::TemplateRef> prefabBullet;
    // Kind k: the index of its template in prefabBullet, its count (the design number at start, then the
    // length of its list) and every copy made of it.
    int iD_1 = 0, iD_2 = 0, iD_3 = 0, iD_4 = 0, iD_5 = 0, iD_6 = 0, iD_7 = 0, iD_8 = 0, iD_9 = 0, iD_10 = 0,
        iD_11 = 0, iD_12 = 0, iD_13 = 0, iD_14 = 0;
    int istanceNumberBullet_1 = 0, istanceNumberBullet_2 = 0, istanceNumberBullet_3 = 0,
        istanceNumberBullet_4 = 0, istanceNumberBullet_5 = 0, istanceNumberBullet_6 = 0,
        istanceNumberBullet_7 = 0, istanceNumberBullet_8 = 0, istanceNumberBullet_9 = 0,
        istanceNumberBullet_10 = 0, istanceNumberBullet_11 = 0, istanceNumberBullet_12 = 0,
        istanceNumberBullet_13 = 0, istanceNumberBullet_14 = 0;
    List istanzePrefabBullet_1, istanzePrefabBullet_2, istanzePrefabBullet_3, istanzePrefabBullet_4,
        istanzePrefabBullet_5, istanzePrefabBullet_6, istanzePrefabBullet_7, istanzePrefabBullet_8,
        istanzePrefabBullet_9, istanzePrefabBullet_10, istanzePrefabBullet_11, istanzePrefabBullet_12,
        istanzePrefabBullet_13, istanzePrefabBullet_14;

    static void describe(engine::Describe<PoolObjectBulletEnemy>& d);
    void onCreate() override;
    void start() override;

    // The first switched-off bullet of the kind, as its template made it, or one more. Never empty; the
    // caller places it and switches it on.
    engine::Object& GetObject_Enemy_BulletEnemyArcYellow_1();
    engine::Object& GetObject_Enemy_BulletEnemyCircleBiColor_Red();
    engine::Object& GetObject_Enemy_BossBullet_1();
    engine::Object& GetObject_Enemy_BossBullet_2();
    engine::Object& GetObject_Enemy_Bullet_Boss_2();
    engine::Object& GetObject_Enemy_Bullet_Boss_3();
    engine::Object& GetObject_Enemy_Bullet_Boss_4();
    engine::Object& GetObject_Enemy_Bullet_Enemy_3();
    engine::Object& GetObject_Enemy_Bullet_Mini_Boss_1();
    engine::Object& GetObject_Enemy_BulletEnemy_1();
    engine::Object& GetObject_Enemy_BulletEnemy_2();
    engine::Object& GetObject_Enemy_BulletEnemyCircleViolet();
    engine::Object& GetObject_Enemy_BossBullet_3();
    engine::Object& GetObject_Enemy_SpikeBullet_1();

    // One more bullet of the kind, switched off.
    engine::Object& InstanceObject_Enemy_BulletEnemyArcYellow_1();
    engine::Object& InstanceObject_Enemy_BulletEnemyCircleBiColor_Red();
    engine::Object& InstanceObject_Enemy_BossBullet_1();
    engine::Object& InstanceObject_Enemy_BossBullet_2();
    engine::Object& InstanceObject_Enemy_Bullet_Boss_2();
    engine::Object& InstanceObject_Enemy_Bullet_Boss_3();
    engine::Object& InstanceObject_Enemy_Bullet_Boss_4();
    engine::Object& InstanceObject_Enemy_Bullet_Enemy_3();
    engine::Object& InstanceObject_Enemy_Bullet_Mini_Boss_1();
    engine::Object& InstanceObject_Enemy_BulletEnemy_1();
    engine::Object& InstanceObject_Enemy_BulletEnemy_2();
    engine::Object& InstanceObject_Enemy_BulletEnemyCircleViolet();
    engine::Object& InstanceObject_Enemy_BossBullet_3();
    engine::Object& InstanceObject_Enemy_SpikeBullet_1();

private:
    struct KindFields {
        int PoolObjectBulletEnemy::*id;
        int PoolObjectBulletEnemy::*count;
        List PoolObjectBulletEnemy::*list;
    };
    static const std::array<KindFields, kKinds> kFields;

    // Kind 1..14.
    Kind kind(int k);
    const engine::TemplateRef& templateOf(int k) const;
    engine::Object& take(int k) { return get(kind(k), templateOf(k)); }
    engine::Object& makeOne(int k) { return make(kind(k), templateOf(k)); }

    engine::Ref<engine::Object> childPool;  // the pool's own object, parent of every bullet
    bool duplicate_ = false;
    std::array<std::vector<engine::TemplateRef>, kKinds> origins_;
};

}  // namespace game
