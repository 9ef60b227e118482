// The barrage lab: every bullet kind flies from its gun or builder, and the run logs no error.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/world.h"
#include "game/Barrage/BulletComponent.h"
#include "game/register.h"
#include "tests/support/harness.h"

namespace {

// Plays the lab scene for 600 frames, collecting after each frame the object names of the bullets
// found in the world, then compares the collected set with ten expected names and counts the
// errors in the log.
TEST(BarrageLab, EveryKindFliesAndNothingIsLoggedAsAnError) {
    test::Harness h(test::labContent());
    h.installEngine();
    game::registerClasses();
    ASSERT_TRUE(h.loadScene("Lab_Barrage"));
    std::set<std::string> kinds;
    for (int i = 0; i < 10 * 60; ++i) {
        h.frames(1);
        for (auto* b : h.world().findAll<game::BulletComponent>())
            kinds.insert(b->object().name().str());
    }
    // The sets must be equal, so an unexpected name fails the test just as a missing one does.
    const std::set<std::string> expected{
        "BarrageOrb",   "BarrageWaveOrb", "BarrageSpinStar",   "BarrageSplitOrb",   "BarrageBoostDart",
        "BarrageFlame", "BarrageBoom",    "BarrageHomingDart", "BarrageStutterOrb", "BarrageComet"};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(h.log().countAtLevel(engine::log::Level::Error), 0) << h.log().lines().back().text;
}

}  // namespace
