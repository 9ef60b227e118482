#pragma once
// The divers that fire volleys from every muzzle point at once, their attack runs chained one after the
// other from the moment they start. 28, 29 and 30 differ only in their names and the animator bool they
// raise ("Shot_28" or "Shot"); 36 fires other bullets with "canShot" and rests longer.

#include "engine/core/handle.h"
#include "game/squadrons/EnemyVerticalType_10/VerticalDiver.h"

namespace game {

// 28, 29 and 30.
class BurstDiver : public VerticalDiver {
public:
    void start() override;
    engine::Routine BulletSpawn();

protected:
    BurstDiver(const char* shotBool, const char* routine)
        : VerticalDiver({}), shotBool_(shotBool), routine_(routine) {}
    template <class T>
    static void describeBurst(engine::Describe<T>& d, const char* suffix);

private:
    const char* shotBool_;
    const char* routine_;
    engine::Ref<engine::render::Animator> anim;
};

class Enemy_28_Vertical final : public BurstDiver {
public:
    Enemy_28_Vertical() : BurstDiver("Shot_28", "BulletSpawn_28") {}
    static void describe(engine::Describe<Enemy_28_Vertical>& d);
};

class Enemy_29_Vertical final : public BurstDiver {
public:
    Enemy_29_Vertical() : BurstDiver("Shot", "BulletSpawn_29") {}
    static void describe(engine::Describe<Enemy_29_Vertical>& d);
};

class Enemy_30_Vertical final : public BurstDiver {
public:
    Enemy_30_Vertical() : BurstDiver("Shot", "BulletSpawn_30") {}
    static void describe(engine::Describe<Enemy_30_Vertical>& d);
};

class Enemy_36_Vertical_T10 final : public VerticalDiver {
public:
    Enemy_36_Vertical_T10() : VerticalDiver({}) {}
    static void describe(engine::Describe<Enemy_36_Vertical_T10>& d);
    void start() override;
    engine::Routine BulletSpawn_36();

private:
    engine::Ref<engine::render::Animator> anim;
};

}  // namespace game
