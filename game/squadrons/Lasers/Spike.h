#pragma once
// A laser spike: once it has come down to 85 % of the view's height its laser runs in cycles, on for 3 to
// 4.5 s and off for 2 to 3 s, until an off phase ends with the spike below 10 % of the height; from then on
// the laser stays off.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Spike : public engine::Component {
public:
    static constexpr float kStartLine = 0.85f;  // of the view's height, from the bottom
    static constexpr float kStopLine = 0.1f;

    engine::Ref<engine::Object> laser;
    bool activeLaserOn = false;  // the cycle has been launched; it is launched once

    static void describe(engine::Describe<Spike>& d);
    void onCreate() override;
    void frameStep(float dt) override;

    engine::Routine ActiveLaser();

private:
    void switchLaser(bool on);
};

}  // namespace game
