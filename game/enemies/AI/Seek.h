#pragma once
// Chases the ship (or flees it), aiming ahead of it when predictive, and slows down inside its arrival
// radius to a crawl proportional to the distance left.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Seek : public engine::Component {
public:
    float speed = 1;
    float seekStrength = 1;
    float arrivalRadius = 0;
    float predictionRadius = 0;
    float predictionStrength = 0;
    bool isFlee = false;
    bool isPredictive = false;

    static void describe(engine::Describe<Seek>& d);
    void start() override;
    void frameStep(float dt) override;

private:
    engine::Ref<engine::Body> rb;
    engine::Ref<engine::Object> target;
    bool toldNoShip_ = false;
};

}  // namespace game
