#pragma once
// The touch pad: follows one finger and turns its movement into a direction and a drag step, which the ship
// reads every physics step. A finger that rests counts as no movement; a second finger is ignored until the
// first lifts.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Touch : public engine::Component, public engine::ui::PointerListener {
public:
    static constexpr float movementThreshold = 0.01f;  // pixels
    static constexpr float kSamePosition = 1e-5f;

    static inline engine::Ref<Touch> Instance;

    float smooting = 8;         // direction units per second
    engine::Vec2 directionRaw;  // the last drag step, in pixels

    static void describe(engine::Describe<Touch>& d);
    void onCreate() override;
    void frameStep(float dt) override;
    void pointerDown(const engine::ui::PointerEvent& e) override;
    void pointerDrag(const engine::ui::PointerEvent& e) override;
    void pointerUp(const engine::ui::PointerEvent& e) override;

    // The smoothed direction, moved toward the drag direction by at most smooting x dt; the ship calls it
    // once per physics step with the step's time.
    engine::Vec2 GetDirection(float dt);

    bool touched() const { return isTouched; }

private:
    engine::Vec2 origin;
    engine::Vec2 direction;
    engine::Vec2 smoothDirection;
    bool isTouched = false;
    int pointerID = 0;
    engine::Vec2 lastPosition;
};

}  // namespace game
