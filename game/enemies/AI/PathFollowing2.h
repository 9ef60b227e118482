#pragma once
// Steers through four points made on the spot: the first at viewport (0.2, 0.6), each next one shifted by
// (modPointX, modPointY), which the pack that made the enemy writes by its place in the formation. It
// settles exactly on the fourth and stops; setting IsPath again goes on from the next shifted point.

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class PathFollowing2 : public engine::Component {
public:
    static constexpr int kPoints = 4;

    static inline engine::Ref<PathFollowing2> singletonPath;  // the last one made

    float speed = 1;
    float pointsPathRange = 0.2f;
    float seekStrength = 1;
    engine::Vec2 point;  // the next point
    float modPointX = 0, modPointY = 0;
    bool IsPath = false;

    static void describe(engine::Describe<PathFollowing2>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    // The points visited so far.
    const std::array<engine::Vec2, kPoints>& visited() const { return pointsPath; }

private:
    int currentPointIndex = 0;
    engine::Ref<engine::Body> rb;
    std::array<engine::Vec2, kPoints> pointsPath{};
};

}  // namespace game
