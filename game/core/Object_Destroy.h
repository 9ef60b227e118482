#pragma once
// Removes an object that has fallen more than a unit below the view, half a second later.

#include "engine/core/component.h"

namespace game {

class Object_Destroy : public engine::Component {
public:
    static constexpr float kBelowView = 1;
    static constexpr float kDelay = 0.5f;

    void frameStep(float dt) override;
};

}  // namespace game
