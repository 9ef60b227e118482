#pragma once
// The zig-zag evaders: like the zig-zag movers they sink in from above to 85 % of the screen height, then
// weave around their starting column while their evade routine drifts them in small random steps, a little
// gentler than the movers'; once the entry ends they also start their own shot cycle. They go 3 units below
// the view; hits and death are their enemy component's.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ZigZagEvader : public engine::Component {
public:
    static constexpr float kEntryHeight = 0.85f;  // of the screen, where the entry ends
    static constexpr float kEntryStep = 0.05f;    // sunk per physics step while entering
    static constexpr float kRemovalBelow = 3;     // units below the view

    float TotalChange = 0;       // half-width of the weave
    float ChangeInPosition = 0;  // sideways speed, units a second; redrawn by Evade
    float posY = 0;              // drift per frame, down when positive; rewritten by Evade

    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;
    void physicsStep(float step) override;

    engine::Routine Evade();

    float OrgPosition = 0;
    bool MoveLeft = false;
    bool canEvade = false;
    bool canActiveCoroutine = true;

protected:
    // The weave's design values and Evade; each kind adds its own "ShotsZigZag", which the entry's end
    // starts.
    template <class T>
    static void describeWeave(engine::Describe<T>& d);

private:
    void endEntry();
};

}  // namespace game
