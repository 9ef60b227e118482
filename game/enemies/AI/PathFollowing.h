#pragma once
// Steers through the template's points once, in order, and stops at rest after the last. The velocity it
// sets is scaled by the frame time as well, so its template speeds are large.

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

class PathFollowing : public engine::Component {
public:
    std::vector<engine::Vec2> pointsPath;
    float speed = 1;
    float pointsPathRange = 0.2f;  // a point counts as reached inside this distance
    float seekStrength = 1;

    static void describe(engine::Describe<PathFollowing>& d);
    void start() override;
    void frameStep(float dt) override;

    bool following() const { return IsPath; }
    int pointIndex() const { return currentPointIndex; }

private:
    int currentPointIndex = 0;
    engine::Ref<engine::Body> rb;
    bool IsPath = false;
};

}  // namespace game
