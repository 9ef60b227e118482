// The demo scene of data/ loads with its sprites, lines, particles and animators, and things move in it.
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/particles.h"
#include "engine/render/render_system.h"
#include "tests/support/harness.h"

using namespace engine;
using namespace engine::render;

// This uses the plain harness and not the render fixture, so the scene is checked against the
// game's own sprite table.
TEST(DemoScene, LoadsAndMoves) {
    test::Harness h;
    // Installing comes before the load, because the scene uses the rendering and animation
    // components by name.
    install(h.world());
    ASSERT_TRUE(h.loadScene("Demo"));
    EXPECT_EQ(h.log().countAtLevel(log::Level::Error), 0);
    for (const char* name : {"Camera", "Formation", "Left", "Middle", "Right", "Player"})
        EXPECT_NE(h.world().find(name), nullptr) << name;
    ASSERT_NE(Camera::main(h.world()), nullptr);

    auto* shots = h.world().find("Player")->getComponent<Particles>();
    ASSERT_NE(shots, nullptr);
    // One second gives the emitter time to send out particles.
    h.seconds(1);
    EXPECT_FALSE(shots->particles().empty());
    EXPECT_GT(RenderSystem::of(h.world())->drawableCount(), 8u);
    // The log is never emptied, so this covers the load as well as the second that was played.
    EXPECT_EQ(h.log().countAtLevel(log::Level::Warning) + h.log().countAtLevel(log::Level::Error), 0);
}
