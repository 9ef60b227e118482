#pragma once
// A moving anchor point that weaves like a zig-zag enemy, without entry or shots: `MovePoint` redraws its
// sideways speed and drift every 1.2 to 2.4 s in a cycle of five steps. What hangs on it is design data.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ZigZagPointFormation : public engine::Component {
public:
    float TotalChange = 0;          // half-width of the weave
    engine::Vec2 RangeChangeInPos;  // bounds of the sideways speed draws

    static void describe(engine::Describe<ZigZagPointFormation>& d);
    void start() override;
    void frameStep(float dt) override;

    engine::Routine MovePoint();

    float OrgPosition = 0;
    bool MoveLeft = false;
    float ChangeInPosition = 0;
    float posY = 0;  // drift per frame, down when positive
};

}  // namespace game
