#pragma once
// Four guns that fire together on a timer: every few seconds (a period drawn once per enemy) one bullet
// from each spawn point, each aimed at the ship. With no ship in the scene the guns hold fire and keep their
// timer.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class QuadrupleShootEnemy : public engine::Component {
public:
    engine::TemplateRef EnemyBullet;  // carries BulletEnemyHorizontal
    engine::Ref<engine::Object> PointSpawnBullet1, PointSpawnBullet2, PointSpawnBullet3, PointSpawnBullet4;
    engine::Vec2 shotRange{1, 1};          // min, max of the repeat period
    engine::Vec2 invokeRepeatRange{1, 1};  // min, max of the first delay

    static void describe(engine::Describe<QuadrupleShootEnemy>& d);
    void onCreate() override;
    void start() override;

    void FireEnemyBullet();

    float period() const { return shot; }
    float firstDelay() const { return invokeRepeat; }

private:
    float shot = 1;
    float invokeRepeat = 1;
};

}  // namespace game
