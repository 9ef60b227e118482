#include "engine/core/random.h"

#include <utility>

namespace engine {

// Our own mappings rather than the standard distributions, whose output differs between library versions:
// a seed must replay the same game everywhere.
int Random::range(int a, int b) {
    if (b < a) std::swap(a, b);
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do
        r = engine_();
    while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::range(float a, float b) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    double u = static_cast<double>(engine_() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

Vec2 Random::insideUnitCircle() {
    // Rejection keeps the spread even; each try takes two draws, so a seed still replays the same points.
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.lengthSquared() <= 1) return p;
    }
}

Random& random() {
    static Random r;
    return r;
}

}  // namespace engine
