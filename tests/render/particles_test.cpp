// The particle emitter: rate, burst, lifetime, the cap, emission on and off.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/particles.h"
#include "tests/render/render_fixture.h"

using namespace engine;
using namespace engine::render;

namespace {

class ParticlesTest : public test::RenderTest {
protected:
    // The emitter belongs to its object in the harness world and is only referred to here. The
    // base class is built before this member, so h is ready for use.
    ParticlesTest() : emitter(h.make("Sparks").addComponent<Particles>()) {
        emitter.rate = 30;
        emitter.lifetime = 0.5f;
        // Both speed values are equal and the spread is 0, so there is nothing left to chance:
        // each particle sets off at 2 units a second in the same direction.
        emitter.speed = {2, 2};
        emitter.direction = 90;  // to the left of the object's up axis
        emitter.spread = 0;
    }
    Particles& emitter;
};

TEST_F(ParticlesTest, RateAndLifetimeSetHowManyLive) {
    // After one second births and deaths balance at 30 * 0.5 = 15. The tolerance of 1 allows for a
    // particle that is just being born or dying in the last step.
    h.seconds(1);
    // 30 a second, each living half a second.
    EXPECT_NEAR(static_cast<int>(emitter.particles().size()), 15, 1);
    for (const auto& p : emitter.particles()) {
        EXPECT_LT(p.age, 0.5f);
        // Direction 90 turns up, (0, 1), to the left, (-1, 0). At speed 2 that gives -2 along x.
        EXPECT_NEAR(p.velocity.x, -2, 1e-4f);
        // The tolerance is a little more than the 2 / 60 = 0.033 a particle covers in one frame.
        EXPECT_NEAR(p.position.x, -2 * p.age, 0.05f);
    }
}

TEST_F(ParticlesTest, SwitchingEmissionOffStopsNewOnesAndOnAgainSendsTheBurst) {
    emitter.burst = 20;
    // Switched off before the first frame, so nothing has been sent yet and the count must stay at
    // 0.
    emitter.setEmitting(false);
    h.seconds(1);
    EXPECT_TRUE(emitter.particles().empty());
    emitter.setEmitting(true);
    // The burst is sent by the call itself: all 20 are there before another frame runs.
    EXPECT_EQ(emitter.particles().size(), 20u);
    emitter.setEmitting(true);  // already on: no second burst
    EXPECT_EQ(emitter.particles().size(), 20u);
}

TEST_F(ParticlesTest, NoMoreThanMaxParticlesLiveAtOnce) {
    emitter.maxParticles = 8;
    // A life of 10 s outlasts the test, so no particle dies to make room. The 5 sent by hand and
    // 30 more from the rate would make 35, but the cap holds them at 8.
    emitter.lifetime = 10;
    emitter.emit(5);
    h.seconds(1);
    EXPECT_EQ(emitter.particles().size(), 8u);
}

TEST_F(ParticlesTest, SizeAndColourRunFromStartToEndOverALife) {
    emitter.startSize = 1;
    emitter.endSize = 0;
    emitter.color = {1, 1, 1, 1};
    emitter.endColor = {1, 0, 0, 0};
    // Position, velocity, age and lifetime: 0.25 s into a life of 0.5 s. The size and colour
    // follow from this share of the life, so no frame has to run.
    Particles::Particle halfway{{0, 0}, {0, 0}, 0.25f, 0.5f};
    EXPECT_FLOAT_EQ(emitter.sizeOf(halfway), 0.5f);
    EXPECT_FLOAT_EQ(emitter.colorOf(halfway).g, 0.5f);
    EXPECT_FLOAT_EQ(emitter.colorOf(halfway).a, 0.5f);
}

TEST_F(ParticlesTest, ParticlesDrawNothingFromTheGamesRandomSource) {
    // This is a copy of the generator with its state. If anything drew from the real one in the
    // meantime, the two would be out of step and the draws below would differ.
    Random before = engine::random();
    h.seconds(1);
    // Without this the test could pass by having made no particles at all.
    ASSERT_FALSE(emitter.particles().empty());
    EXPECT_EQ(before.range(0, 1 << 30), engine::random().range(0, 1 << 30));
}

}  // namespace
