#pragma once
// An enemy built as one background tile, shielded by its child parts: while any of them is left its life
// cannot fall below 10, and from life 15 down it blows them up one by one. In each laser cycle (when a roll
// of 50 to 69 % succeeds and the ship is there to be hit) its gun children take turns, its emitters glow, its
// lasers fire and it spins; then it settles upright again.

#include <vector>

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

class EnemyController;
class RotateObject;

class Enemy_49_SingleTile : public engine::Component {
public:
    using Objects = std::vector<engine::Ref<engine::Object>>;

    static constexpr float kHeldLife = 10;      // while a child part is left
    static constexpr float kUnshieldLife = 15;  // from here down the child parts blow up
    static constexpr float kGunTurn = 2;        // seconds each gun child fires
    static constexpr float kChildSpacing = 0.25f;
    static constexpr float kExplosionScale = 1.4f;

    static inline engine::Ref<Enemy_49_SingleTile> instance;  // not set and not read

    Objects laser;
    Objects effectLaserEmit;  // the glow at the emitters
    Objects gunChilds;        // switched on one at a time; each fires as its own template says
    Objects childs;           // the parts that shield it
    engine::Ref<EnemyController> _ec;
    engine::TemplateRef explo;           // not read
    engine::Ref<engine::Object> player;  // found once, when the tile is made
    engine::Ref<engine::render::Animator> anim;
    engine::Ref<RotateObject> rotate;
    int shotChange = 0;     // the attack chance of this cycle, percent
    bool destroyOn = true;  // the child parts' explosion is still to come

    static void describe(engine::Describe<Enemy_49_SingleTile>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    // Blows the child parts up; nothing in the game calls it.
    void ChildesExplosionOn();
    bool AllChildsDead() const;

    engine::Routine ShotLaser();
    engine::Routine GunChilds();
    engine::Routine ChildesExplosion();

private:
    // The ship is there to be hit and the tile is in view.
    bool canFire() const;
    void setCanShot(bool on);
    void spin(bool on);
};

}  // namespace game
