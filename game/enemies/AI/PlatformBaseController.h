#pragma once
// Sets its body falling at `speed` units a second when it starts.

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class PlatformBaseController : public engine::Component {
public:
    static void describe(engine::Describe<PlatformBaseController>& d);
    void start() override;

private:
    float speed = 0;
};

}  // namespace game
