#pragma once
// The sign-in controller of the opening scene. The mission core asks it whether the online services are up:
// the leaderboard point of a cleared mission is sent only then.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class VantorAuthentication : public engine::Component {
public:
    static inline engine::Ref<VantorAuthentication> instance;
    // True once the online services were initialised in this run.
    static inline bool isInitializeVantorServices = false;

    void onCreate() override { instance = this; }
};

}  // namespace game
