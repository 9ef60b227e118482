#pragma once
// A still shooter: every 1.25 s a 30 % roll; a second after a success a basic bullet leaves each of its
// muzzles, the way the muzzle points.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
namespace render {
class Animator;
}
}  // namespace engine

namespace game {

class EnemyDoubleShoot : public engine::Component {
public:
    static constexpr float kChance = 30;  // percent

    std::vector<engine::Ref<engine::Object>> pointSpawnBullet;
    engine::Ref<engine::render::Animator> anim;

    static void describe(engine::Describe<EnemyDoubleShoot>& d);
    void start() override;

    engine::Routine Shots();
};

}  // namespace game
