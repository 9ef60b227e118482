#pragma once
// Removes a meteor that has fallen half a unit below the view's bottom edge as it was when the meteor
// started, half a second later.

#include "engine/core/component.h"

namespace game {

class MeteorsDestroy : public engine::Component {
public:
    static constexpr float kBelowView = 0.5f;
    static constexpr float kDelay = 0.5f;

    void start() override;
    void frameStep(float dt) override;

private:
    float minY = 0;
};

}  // namespace game
