#pragma once
// "Particles": a simple emitter. While emitting it sends out `rate` particles a second (and `burst` at once
// each time emission is switched on, or the object on) from its object, along the object's up axis turned by
// `direction` degrees and spread over `spread` degrees, at a speed between speed[0] and speed[1], from a
// random point of the `area` box (width, height in world units) around the object's position. A particle
// lives `lifetime` seconds of game time in world space, falls with `gravity`, and shrinks and fades from
// startSize and color to endSize and endColor. At most maxParticles live at once, in memory kept from the
// start. Particles draw `sprite`, or a round dot without one.
//
//     {"component": "Particles", "fields": {"rate": 30, "lifetime": 0.6, "speed": [1, 2.5], "spread": 40,
//      "direction": 180, "startSize": 0.2, "endSize": 0.05, "color": "#FFE080", "endColor": "#FF400000"}}

#include <cstdint>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite_name.h"

namespace engine::render {

class Particles : public Drawable {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    bool emitting = true;
    float rate = 10;
    int burst = 0;
    float lifetime = 1;
    Vec2 speed{1, 2};
    float direction = 0;
    float spread = 360;
    Vec2 area{0, 0};
    float startSize = 0.15f;
    float endSize = 0;
    Color color{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vec2 gravity{0, 0};
    int maxParticles = 100;
    SpriteName sprite;

    // Switching emission on sends the burst.
    void setEmitting(bool on);
    // Sends out count particles now (as many as there is room for).
    void emit(int count);
    void clear();
    const std::vector<Particle>& particles() const { return *live_; }
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    // The render step: ages, moves and emits.
    void advance(float dt);

    void onEnable() override;
    Kind kind() const override { return Kind::Particles; }
    Bounds bounds() const override;
    static void describe(Describe<Particles>& d);

private:
    float random();
    RunState<std::vector<Particle>> live_;
    RunState<float> pending_;
    RunState<std::uint32_t> seed_;
};

}  // namespace engine::render
