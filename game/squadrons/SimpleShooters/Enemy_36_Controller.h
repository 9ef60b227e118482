#pragma once
// A still shooter: every 2.2 s a roll of `canAttack` %; a success fires two volleys half a second apart, a
// red flash and a flattened basic bullet at each of its first `numberBullet` muzzles.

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

class Enemy_36_Controller : public engine::Component {
public:
    static constexpr float kFlashScale = 1.2f;

    engine::Ref<engine::render::Animator> anim;
    engine::Ref<engine::Object> _playerShip;
    std::vector<engine::Ref<engine::Object>> spawnPoints;
    int numberBullet = 0;  // how many of spawnPoints fire
    int canAttack = 0;     // attack chance, percent

    static void describe(engine::Describe<Enemy_36_Controller>& d);
    void start() override;
    void frameStep(float dt) override;

    engine::Routine Shot();

private:
    void volley();
};

}  // namespace game
