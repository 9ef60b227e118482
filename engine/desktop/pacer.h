#pragma once
// Keeps the window's loop at 60 logic frames a second of real time. One frame runs per step; when the game
// falls behind (a slow frame, the window dragged), it does not race to catch up but carries on from now.

namespace engine::desktop {

class Pacer {
public:
    explicit Pacer(double period, double maxLag = 0.1) : period_(period), maxLag_(maxLag) {}

    // Called before each frame with the clock in seconds; how long to wait before running it.
    double waitBefore(double now);

private:
    double period_;
    double maxLag_;
    double next_ = 0;
    bool started_ = false;
};

}  // namespace engine::desktop
