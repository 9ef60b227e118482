#pragma once
// A body segment of the second snake family (tag "SnakeBody_7"). Its laser handler is here so far; it costs
// the head as a first-family segment does. Firing and the other hits come with the snakes.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Body_Parts_Controllers_Snake_7 : public engine::Component {
public:
    engine::Ref<engine::Object> _controller_Snak_7;  // the head, whose EnemyController takes the hits
    bool isMacro = false, isMini = false, isMicro = false, isNano = false;

    static void describe(engine::Describe<Body_Parts_Controllers_Snake_7>& d);
    void LifeDecreaseLaserNeutral_Snake_7(const engine::RayHit& hitPar);
};

}  // namespace game
