#pragma once
// A body segment of the first snake family (tag "SnakeBody"). Its laser handler is here so far: the hit
// costs the snake's head. Firing and the other hits come with the snakes.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Body_Parts_Controller : public engine::Component {
public:
    static constexpr float kLaserLossPerFrame = 0.1f;
    static constexpr float kLaserHitScale = 1.2f;

    engine::Ref<engine::Object> _controller_Snake_Life;  // the head, whose EnemyController takes the hits
    bool isMacro = false, isMini = false, isMicro = false, isNano = false;  // the snake's size class

    static void describe(engine::Describe<Body_Parts_Controller>& d);
    // One frame of the ship's laser on the segment.
    void LifeDecreaseLaserNeutral(const engine::RayHit& hitPar);
};

// What one frame of the ship's laser on a segment of either snake family does to its head.
void snakeSegmentLaserHit(const engine::RayHit& hit, engine::Object* head, bool largest);

}  // namespace game
