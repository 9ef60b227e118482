#pragma once
// The old snake's follower: each physics step it steers toward one of its points and turns to face it, and
// on reaching it picks any point at random (the same one may come again). It never stops by itself; the
// snake switches it with IsPath.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemySnakePathFollowing : public engine::Component {
public:
    static inline engine::Ref<EnemySnakePathFollowing> instance;  // the last one started

    std::vector<engine::Vec2> pathPoints;
    float speed = 1;
    float pointsPathRange = 0.2f;
    float seekStrength = 1;
    float speedRotation = 1;
    bool IsPath = false;

    static void describe(engine::Describe<EnemySnakePathFollowing>& d);
    void start() override;
    void physicsStep(float step) override;

    int pointIndex() const { return currentPointIndex; }

private:
    int currentPointIndex = 0;
    engine::Ref<engine::Body> rb;
};

}  // namespace game
