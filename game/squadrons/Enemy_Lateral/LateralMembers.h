#pragma once
// The nine lateral members, each a component of its own with its template's field names. Members 28, 36 and
// 43 are one body under three names (field suffixes _28, _36, _43).
//
//   28, 36, 43: steer each frame; upright, facing the ship while attacking; BulletSpawn_N, or with
//               secondType BulletSpawn_N_Second.
//   37:         the same, with BulletSpawn_37.
//   41:         steers each physics step; upright unless shooting; Shots on a countdown.
//   42:         as 41, with Shots or LaserActive; laser and effectLaser off until it sweeps.
//   46_47:      steers each frame; upright; BulletSpawn_46_47 switches gun_46_47 on.
//   48_49:      steers each frame; upright; BulletSpawn switches one of its guns on, with "canShot".
//   50:         as 48_49 without the animation, and its rotation left alone.

#include "game/squadrons/Enemy_Lateral/LateralEnemy.h"
#include "game/squadrons/Enemy_Lateral/TimedLateralEnemy.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Enemy_28_Lateral final : public LateralEnemy {
public:
    Enemy_28_Lateral();
    static void describe(engine::Describe<Enemy_28_Lateral>& d);
};

class Enemy_36_Lateral final : public LateralEnemy {
public:
    Enemy_36_Lateral();
    static void describe(engine::Describe<Enemy_36_Lateral>& d);
};

class Enemy_43_Lateral final : public LateralEnemy {
public:
    Enemy_43_Lateral();
    static void describe(engine::Describe<Enemy_43_Lateral>& d);
};

class Enemy_37_Lateral final : public LateralEnemy {
public:
    Enemy_37_Lateral();
    static void describe(engine::Describe<Enemy_37_Lateral>& d);
};

class Enemy_46_47_Lateral final : public LateralEnemy {
public:
    Enemy_46_47_Lateral();
    static void describe(engine::Describe<Enemy_46_47_Lateral>& d);
};

class Enemy_48_49_Lateral final : public LateralEnemy {
public:
    Enemy_48_49_Lateral();
    static void describe(engine::Describe<Enemy_48_49_Lateral>& d);
};

class Enemy_50_Lateral final : public LateralEnemy {
public:
    Enemy_50_Lateral();
    static void describe(engine::Describe<Enemy_50_Lateral>& d);
};

class Enemy_41_Lateral final : public TimedLateralEnemy {
public:
    Enemy_41_Lateral();
    static void describe(engine::Describe<Enemy_41_Lateral>& d);
};

class Enemy_42_Lateral final : public TimedLateralEnemy {
public:
    Enemy_42_Lateral();
    static void describe(engine::Describe<Enemy_42_Lateral>& d);
};

// Makes the nine known to the data files by their names.
void registerLateralClasses();

}  // namespace game
