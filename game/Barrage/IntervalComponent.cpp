/*
 * Switches a bullet between flight and halt with one timer that restarts at each switch. The phase
 * in activeFlag decides which duration applies, and start passes its initial value to the bullet,
 * so the rhythm may begin with a halt.
 */
#include "game/Barrage/IntervalComponent.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/Barrage/BulletComponent.h"

namespace game {

void IntervalComponent::describe(engine::Describe<IntervalComponent>& d) {
    using I = IntervalComponent;
    d.field("activeTime", &I::activeTime)
        .field("waitTime", &I::waitTime)
        .field("waitRound", &I::waitRound)
        .field("activeFlag", &I::activeFlag)
        .field("initializeSpeed", &I::initializeSpeed);
}

void IntervalComponent::start() {
    bullet_ = object().getComponent<BulletComponent>();
    if (BulletComponent* b = bullet_.get()) b->SetBulletActive(activeFlag);
    timer = 0;
}

void IntervalComponent::UpdateProcess() {
    UpdateProcess(world().time().deltaTime());
}

void IntervalComponent::UpdateProcess(float deltaTime) {
    timer += deltaTime;
    if (waitRound != 0 && waitCount >= waitRound) return;
    if (activeFlag) {
        if (timer > activeTime) toggle();
    } else if (timer > waitTime) {
        // Counted when a halt ends, so the toggle that follows puts the bullet back in flight
        // before the limit above stops further switching.
        ++waitCount;
        toggle();
    }
}

void IntervalComponent::toggle() {
    activeFlag = !activeFlag;
    // The overshoot is dropped, so a phase can outlast its set time by part of a frame.
    timer = 0;
    BulletComponent* b = bullet_.get();
    if (!b) return;
    b->SetBulletActive(activeFlag);
    if (initializeSpeed) b->InitializeSpeed();
}

}  // namespace game
