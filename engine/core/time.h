#pragma once
// The clocks. Logic runs at 60 frames a second and physics at 50 steps a second, both in scaled time; these
// rates are part of the game's balance and never follow the display.

#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static constexpr float kFrameStep = 1.0f / 60.0f;
    static constexpr float kPhysicsStep = 0.02f;

    // Scaled seconds since the application started. Inside a physics step it is the physics clock (the time
    // of that step), so intervals measured in physics steps keep their length rather than snapping to frames.
    double time() const { return inPhysicsStep_ ? fixedTime_ : time_; }
    // The frame clock, inside physics steps too (timed waits and delayed calls run on it).
    double frameTime() const { return time_; }
    // The time of the last physics step.
    double fixedTime() const { return fixedTime_; }
    // Real seconds of loop time since the application started (frames / 60).
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // This frame's scaled step: 1/60 × time scale.
    float deltaTime() const { return deltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    // Told of every time scale change (the trace records them).
    std::function<void(float)> onTimeScaleChanged;

private:
    friend class World;
    void beginFrame();
    void beginPhysicsStep(float step) {
        fixedTime_ += step;
        inPhysicsStep_ = true;
    }
    void endPhysicsStep() { inPhysicsStep_ = false; }

    double time_ = 0;
    double fixedTime_ = 0;
    bool inPhysicsStep_ = false;
    double unscaledTime_ = 0;
    std::uint64_t frameCount_ = 0;
    float deltaTime_ = 0;
    float timeScale_ = 1;
};

}  // namespace engine
