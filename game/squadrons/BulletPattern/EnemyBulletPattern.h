#pragma once
// An emitter that climbs the screen at a steady speed and leaves a trail of bullet rings, one every 0.5 to
// 0.8 s, the first bullet of each ring going straight up. It also knows a spiral, a salvo of ten rings and
// bursts from fixed spawn points, which run the same way once started. Its bullets are made from templates
// and outlive it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
class Body;
template <class T>
class Describe;
}  // namespace engine

namespace game {

class EnemyBulletPattern : public engine::Component {
public:
    static constexpr int kSalvoRings = 10;
    static constexpr float kBurstScale = 1.5f;

    engine::TemplateRef bullet_1;  // rings, spiral and salvo; it carries a body
    engine::TemplateRef bullet_2;  // spawn-point bursts
    engine::TemplateRef effect;    // not read
    std::vector<engine::Ref<engine::Object>> spawnPoint;
    int numBullets = 0;  // a ring's or spiral's bullets, read when the pattern starts
    float speedBullet = 0;

    static void describe(engine::Describe<EnemyBulletPattern>& d);
    void start() override;
    void physicsStep(float step) override;
    void frameStep(float dt) override;

    engine::Routine BulletSpawn1(int numBullets);
    engine::Routine BulletSpawn2(int numBullets);
    engine::Routine BulletSpawn3(int numBullets);
    engine::Routine BulletSpawn4();

    engine::Vec2 centre() const { return startPoint; }

private:
    // One bullet of the rings and spirals, from this frame's centre, moving at `velocity`.
    void fire(engine::Vec2 velocity);
    // n bullets evenly round, starting at `angle` (degrees, 0 up, clockwise), which is left past the last.
    void ring(int n, float& angle);

    engine::Vec2 startPoint;  // where the emitter stands this frame
    engine::Ref<engine::Body> rb;
    float speed = 5;  // up the screen, units a second
};

}  // namespace game
