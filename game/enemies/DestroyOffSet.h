#pragma once
// A trigger area that removes whatever enters it: destroyed, or switched off back to its pool when pooled.
// The ship and its parts fly through it untouched.

#include "engine/core/component.h"

namespace game {

class DestroyOffSet : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
