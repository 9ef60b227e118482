#pragma once
// The base of the barrage family and of the scrolling backdrops: its frame step is one virtual call that a
// single object can hold back with Pause, while the rest of the scene goes on. The game itself pauses through
// the time scale; Pause is for a controller that wants one emitter or bullet to stand aside.

#include "engine/core/component.h"

namespace game {

class PausableObject : public engine::Component {
public:
    // Held back: nothing of the frame step runs for this object, bookkeeping included.
    void Pause(bool flag) { pauseFlag = flag; }

    void frameStep(float /*dt*/) final {
        if (!pauseFlag) UpdateProcess();
    }
    // The per-frame work of the derived class; it reads the frame time from the engine.
    virtual void UpdateProcess() {}

private:
    bool pauseFlag = false;
};

}  // namespace game
