#pragma once
// A sine-wave flyer: it flies down its own axis at `speed` while weaving sideways along its own right axis,
// `sinAmplitude` × sin(t × `sinFrequency` × π / 2), and now and then (a 20 % roll every 1.5 to 3 s) fires a
// red circle bullet from each of its first `numSpawnPoint` muzzles. The sine pack sets the weave of each wave
// right after it makes the flyers. A chase of the ship is built in but nothing starts it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemySinusoid : public engine::Component {
public:
    static constexpr float kShotChance = 20;  // percent

    std::vector<engine::Ref<engine::Object>> _PointSpawn;
    engine::TemplateRef EnemyBullet;  // not read: its bullets come from the pool
    engine::Vec2 attack;              // range of attackValue
    engine::Vec2 speedAttack;         // range of speedAttackValue
    engine::Vec2 timeShot;            // not read
    float speed = 0;                  // units a second down its own axis
    float sinAmplitude = 0;           // world units
    float sinFrequency = 0;
    float _shotRate = 0;         // not read
    bool sinMove = false;        // the weave has stopped (the chase took over)
    int numSpawnPoint = 0;       // how many of _PointSpawn fire
    float horizontalOffset = 0;  // the sideways offset of the last frame
    float speedAttackValue = 0;
    float time = 0;         // seconds since it started
    float attackValue = 0;  // how near the ship must be for the chase
    engine::Ref<engine::Object> target;
    engine::Ref<engine::Object> player;

    static void describe(engine::Describe<EnemySinusoid>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    // One frame of the weave, unless the chase has stopped it.
    void AI_Hor(float dt);
    // One frame of the chase: near enough to a ship that can be hit, it turns to the ship and closes in.
    void AttakPlayer(float dt);

    engine::Routine Shots();
};

}  // namespace game
