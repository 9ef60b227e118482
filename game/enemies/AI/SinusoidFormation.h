#pragma once
// The weave settings a wave pack carries for its members. It moves nothing by itself: starting only puts
// the weave at rest, its clock at 5 s.

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class SinusoidFormation : public engine::Component {
public:
    float sinAmplitude = 0;
    float sinFrequency = 0;
    float speedMulti = 0;
    bool sinMove = false;
    float horizontalOffset = 0;

    static void describe(engine::Describe<SinusoidFormation>& d);
    void start() override;

    float weaveTime() const { return time; }

private:
    float speed = 0;
    float time = 0;
};

}  // namespace game
