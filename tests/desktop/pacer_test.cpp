// Pacing the window's loop to 60 frames a second of real time, on a made-up clock.
#include <gtest/gtest.h>

#include "engine/desktop/pacer.h"

using engine::desktop::Pacer;

namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(Pacer, FastFramesWaitOutTheRestOfTheirSixtieth) {
    Pacer pacer(kPeriod);
    double now = 10;
    EXPECT_EQ(pacer.waitBefore(now), 0);  // the first frame runs at once
    for (int i = 0; i < 600; ++i) {
        now += 0.004;  // each frame takes 4 ms
        double wait = pacer.waitBefore(now);
        EXPECT_NEAR(wait, kPeriod - 0.004, 1e-9);
        now += wait;
    }
    EXPECT_NEAR(now, 10 + 600 * kPeriod, 1e-6);  // frame 600 starts ten seconds on: no drift
}

TEST(Pacer, AFrameLateByLittleIsMadeUpButALongStallIsNotRacedThrough) {
    Pacer pacer(kPeriod);
    double now = 0;
    pacer.waitBefore(now);
    now += kPeriod * 1.5;  // half a frame late: the next frame runs at once and the one after catches up
    EXPECT_EQ(pacer.waitBefore(now), 0);
    EXPECT_NEAR(pacer.waitBefore(now), kPeriod / 2, 1e-9);

    now += 2.0;  // the window was dragged for two seconds
    EXPECT_EQ(pacer.waitBefore(now), 0);
    EXPECT_NEAR(pacer.waitBefore(now), kPeriod, 1e-9);  // back to one frame per sixtieth, not 120 at once
}

}  // namespace
