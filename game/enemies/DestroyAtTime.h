#pragma once
// Removes its object a fixed time after it starts (a pooled object is switched off instead, each time it is
// handed out again).

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class DestroyAtTime : public engine::Component {
public:
    float timeDestroy = 1;  // seconds

    static void describe(engine::Describe<DestroyAtTime>& d);
    void start() override;
    void onEnable() override;

private:
    bool started_ = false;
};

}  // namespace game
