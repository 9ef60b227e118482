#pragma once
// Hops its object again and again to a random point within `maxDistance` of where it stands: each hop takes
// `moveTime` seconds, then it rests `waitTime` seconds.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class RandomMove : public engine::Component {
public:
    float maxDistance = 0;
    float moveTime = 0;
    float waitTime = 0;

    static void describe(engine::Describe<RandomMove>& d);
    void start() override;

    engine::Routine RandomMoveEnemy();
};

}  // namespace game
