#pragma once
// The ring shooter: it wanders between random points of its template, turning wildly as it goes (its
// rotation is 25 times the heading to the point, and it flies along its own up axis), and every few
// seconds halts to fire five rings of 25 bullets from where it stands, the first bullet of each ring
// straight up, the rest clockwise. It flies on at 1.2 after its first halt, whatever its template says.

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
namespace render {
class Animator;
}
}  // namespace engine

namespace game {

class Enemy_27 final : public engine::Component {
public:
    static constexpr int kRingBullets = 25;
    static constexpr float kRingSpeed = 6;
    static constexpr float kSpeedAfterHalt = 1.2f;

    engine::Ref<engine::Object> pointSpawnBullet;  // where the ring's effect shows
    engine::TemplateRef effectSpawn_27;            // removes itself
    engine::TemplateRef bullet_27;                 // flies by its body's velocity, removes itself
    std::vector<engine::Vec2> pathPoints_27;
    float speed_27 = 1;
    float pointsPathRange_27 = 0.1f;
    float seekStrength_27 = 1;

    int currentPointIndex_27 = 0;
    engine::Ref<engine::Body> rb_27;
    engine::Ref<engine::render::Animator> anim_27;
    engine::Vec2 startPoint;  // its position in the latest frame, where the rings start
    bool IsPath_27 = false;

    static void describe(engine::Describe<Enemy_27>& d);
    void start() override;
    void frameStep(float dt) override;

    engine::Routine BulletSpawn_27(int bullets);

private:
    void pathStep(float dt);
    void ring(int bullets, float& angle, float step);
    int randomPoint() const;
};

}  // namespace game
