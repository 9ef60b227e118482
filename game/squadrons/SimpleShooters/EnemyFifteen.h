#pragma once
// A still shooter of two kinds: every 1.5 s a 50 % roll, and after a success one bullet of the second basic
// kind from its muzzle, a second later for "Enemy_9", half a second later for "Enemy_15".

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
namespace render {
class Animator;
}
}  // namespace engine

namespace game {

class EnemyFifteen : public engine::Component {
public:
    static constexpr float kChance = 50;  // percent

    engine::TemplateRef EnemyBullet;  // not read: its bullets come from the pool
    engine::Ref<engine::Object> PointSpawnBullet;
    engine::Ref<engine::render::Animator> anim;
    std::string typeEnemy;  // "Enemy_9" or "Enemy_15"; any other kind never fires

    static void describe(engine::Describe<EnemyFifteen>& d);
    void start() override;

    engine::Routine Shots();

private:
    void fire();
};

}  // namespace game
