#pragma once
// Stops and restarts its bullet in rhythm: activeTime seconds of flight, waitTime seconds of halt, for
// waitRound halts (0: for ever), then it flies on for good. A halted bullet does not age.

#include "engine/core/handle.h"
#include "game/Barrage/BulletComponent.h"
#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class IntervalComponent : public PausableObject {
public:
    float activeTime = 1;         // seconds of flight per phase
    float waitTime = 1;           // seconds of halt per phase
    int waitRound = 0;            // halts in all; 0 = no limit
    bool activeFlag = true;       // the current phase is flight
    bool initializeSpeed = true;  // each switch restores the bullet's initial speed

    static void describe(engine::Describe<IntervalComponent>& d);
    void start() override;
    void UpdateProcess() override;

    int halts() const { return waitCount; }

private:
    void UpdateProcess(float deltaTime);
    void toggle();

    int waitCount = 0;
    float timer = 0;
    engine::Ref<BulletComponent> bullet_;
};

}  // namespace game
