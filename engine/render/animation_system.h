#pragma once
// Advances every animator that is switched on, at the animation step (step 7), in the order they were
// switched on.

#include <vector>

#include "engine/core/system.h"

namespace engine {
class World;
}

namespace engine::render {

class Animator;

class AnimationSystem : public System {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem* of(World& world);

    void animate(float dt) override;

    void add(Animator& a);
    void remove(Animator& a);
    std::size_t size() const { return animators_.size(); }

private:
    void compact();
    World& world_;
    std::vector<Animator*> animators_;  // null where one was switched off during a step
    bool holes_ = false;
    bool walking_ = false;
};

}  // namespace engine::render
