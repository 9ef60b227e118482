#pragma once
// The one seedable random source of the whole game. Both range forms include both ends.

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    // A whole number from a to b, both included (b < a swaps them).
    int range(int a, int b);
    // A real number between a and b, both included.
    float range(float a, float b);
    // A real number in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    // A chance roll: true with probability percent / 100.
    bool chance(float percent) { return value() < percent / 100.0f; }
    // A point inside the circle of radius 1 around the origin, every part of the disc equally likely.
    Vec2 insideUnitCircle();

private:
    std::mt19937_64 engine_;
};

// The process-wide source, seeded by the runner's --seed.
Random& random();

}  // namespace engine
