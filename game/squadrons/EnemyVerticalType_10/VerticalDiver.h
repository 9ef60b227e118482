#pragma once
// What every vertical diver shares: it flies down the screen along its own down axis at a steady speed,
// upright again after every step; while one of its attacks is on and it is inside the view above the ship,
// it turns to face the ship, which bends its next step toward it. Each attack opens with the same gate and
// one attack routine runs at a time: the first kinds chain their runs themselves, the others raise `change`
// at the end of a run and the next frame starts the next. Hits, death and the "Destructor" removal are the
// enemy component's.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/names.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/enemies/PooledShot.h"

namespace engine {
template <class T>
class Describe;
namespace render {
class Animator;
}
}  // namespace engine

namespace game {

class VerticalDiver : public engine::Component {
public:
    static constexpr float kRemovalBelow = 3;  // units below the view, for the kinds that go by themselves

    std::vector<engine::Ref<engine::Object>> pointSpawn;  // muzzle points
    float speed = 0;                                      // units a second
    int numBullet = 0;                                    // volleys, or shots per pass

    engine::Ref<engine::Object> player;  // looked up every frame
    engine::Vec2 max;                    // the view's top-right corner, refreshed every frame
    bool IsPath = false;                 // flight on
    bool canAttak = false;               // an attack is on: the diver faces the ship
    bool change = false;                 // the next attack is due

    void frameStep(float dt) override;
    void physicsStep(float step) override;

    // The test every attack opens with: a chance drawn from the kind's range, the ship there with its
    // collider on, the roll, and the diver between the ship and the top of the view; `acrossTheView` also
    // wants it strictly inside the view's sides.
    bool gate(bool acrossTheView = false);

protected:
    struct Traits {
        int chanceLow = 30, chanceHigh = 49;  // the gate's percentage, both ends drawn
        bool fliesInPhysicsSteps = false;     // steps with the physics, not the frames
        bool leavesBelowView = false;         // goes by itself once below the view
        const char* next = nullptr;  // the attack `change` starts, by name; null: the chain runs itself
    };
    explicit VerticalDiver(Traits traits) : traits_(traits) {}

    // The muzzle points, speed and volley count under the kind's own names (`pointSpawn_29`, `speed_29`).
    template <class T>
    static void describeFlight(engine::Describe<T>& d, const char* suffix);
    // The points sound, and at least `numBullet` of them for a kind that indexes them by shot.
    std::string checkPoints(const char* suffix, bool indexed) const;

    // numBullet, but never past the last muzzle point.
    int shotsPerPass() const;
    // A red muzzle flash (0.8) and a bullet of the kind (0.5, as the point is turned) at every point.
    void volley(EnemyBulletKind bullet) const;
    // Each time an attack ends: a rest of 2.5 to 3.5 s.
    static engine::WaitSeconds coolDown();

private:
    void fly(float step);

    Traits traits_;
};

}  // namespace game
