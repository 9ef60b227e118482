/*
 * Emits, ages and moves particles, and gives their size, colour and bounds for drawing. Enabling
 * empties the store, reserves room, seeds the random sequence and sends the burst before listing
 * the drawable. After that advance() drives it: it moves the particles, drops the expired ones and
 * passes the number now due to emit(), which setEmitting() also uses for the burst. Particles are
 * stored in world space, so they stay behind when the object moves.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/render/drawable_describe.h"

namespace engine::render {

// Its own random sequence: particles never draw from the game's seeded source, so what the game rolls does
// not depend on how many sparks are on screen.
float Particles::random() {
    // A xorshift step: a state of 0 would stay 0, hence the seeding in onEnable. The low 24 bits
    // are scaled to 0..1, both ends included.
    std::uint32_t& s = *seed_;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void Particles::onEnable() {
    clear();
    live_->reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    // Seeded once; a later enable carries on with the sequence instead of repeating it.
    if (*seed_ == 0) *seed_ = handleId().index * 2654435761u + 12345u;
    if (emitting && burst > 0) emit(burst);
    Drawable::onEnable();
}

void Particles::setEmitting(bool on) {
    // Compares with the old value before it is overwritten, so switching on twice sends one burst.
    if (on && !emitting && burst > 0) emit(burst);
    emitting = on;
}

void Particles::clear() {
    live_->clear();
    *pending_ = 0;
}

void Particles::emit(int count) {
    std::vector<Particle>& ps = *live_;
    Vec2 origin = transform().position().xy();
    float facing = transform().rotation() + direction;
    // The room is checked before each particle, so a count beyond it is cut short and the rest are
    // dropped, not queued.
    for (int i = 0; i < count && static_cast<int>(ps.size()) < maxParticles; ++i) {
        // Facing 180 with spread 40 gives angles from 160 to 200.
        float angle = facing + (random() - 0.5f) * spread;
        float v = lerp(speed.x, speed.y, random());
        Vec2 offset{(random() - 0.5f) * area.x, (random() - 0.5f) * area.y};
        ps.push_back({origin + offset, upFromAngle(angle) * v, 0, lifetime});
    }
}

void Particles::advance(float dt) {
    std::vector<Particle>& ps = *live_;
    for (Particle& p : ps) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before the emission below, which can then use their room; new ones
    // first age on the next call.
    std::erase_if(ps, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting || rate <= 0 || dt <= 0) return;
    *pending_ += rate * dt;
    // The fraction is carried over so that the rate holds at any frame length: rate 10 and dt 0.25
    // make 2.5, which sends 2 and keeps 0.5, and the next frame sends 3.
    int due = static_cast<int>(std::floor(*pending_));
    *pending_ -= static_cast<float>(due);
    emit(due);
}

float Particles::sizeOf(const Particle& p) const {
    // Runs from 0 at birth to 1 at the end of life; a lifetime of 0 or less counts as the end and
    // avoids the division.
    return lerp(startSize, endSize, p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1.0f);
}

Color Particles::colorOf(const Particle& p) const {
    float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1.0f;
    return {lerp(color.r, endColor.r, t), lerp(color.g, endColor.g, t), lerp(color.b, endColor.b, t),
            lerp(color.a, endColor.a, t)};
}

Bounds Particles::bounds() const {
    Vec3 here = transform().position();
    const std::vector<Particle>& ps = *live_;
    if (ps.empty()) return {here, {}};
    Vec2 lo = ps.front().position, hi = lo;
    for (const Particle& p : ps) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    // Positions are centres, so half the larger size is added to take in the whole particle at any
    // age.
    float pad = std::max(startSize, endSize) / 2;
    return {{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, here.z},
            {(hi.x - lo.x) / 2 + pad, (hi.y - lo.y) / 2 + pad, 0}};
}

void Particles::describe(Describe<Particles>& d) {
    describeDrawable(d);
    d.field("emitting", &Particles::emitting)
        .field("rate", &Particles::rate)
        .field("burst", &Particles::burst)
        .field("lifetime", &Particles::lifetime)
        .field("speed", &Particles::speed)
        .field("direction", &Particles::direction)
        .field("spread", &Particles::spread)
        .field("area", &Particles::area)
        .field("startSize", &Particles::startSize)
        .field("endSize", &Particles::endSize)
        .field("color", &Particles::color)
        .field("endColor", &Particles::endColor)
        .field("gravity", &Particles::gravity)
        .field("maxParticles", &Particles::maxParticles)
        .field("sprite", &Particles::sprite)
        .check([](const Particles& p) {
            if (p.maxParticles < 0 || p.maxParticles > 100000)
                return std::string("maxParticles is 0 to 100000");
            if (p.rate < 0 || p.burst < 0) return std::string("rate and burst cannot be negative");
            return std::string();
        });
}

}  // namespace engine::render
