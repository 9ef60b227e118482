// The layer-pair table and the other physics values from data.
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/physics/physics_settings.h"

namespace {

using namespace engine;

// The capture has to be in place before the load, since the error count is taken from what the
// load logs.
TEST(PhysicsSettings, TheShippedTableLoadsCleanAndKeepsBulletsOfOneSideApart) {
    log::Capture log;
    log::setEcho(false);
    PhysicsSettings s = PhysicsSettings::load(Content(ZENTHARO_CONTENT_DIR));
    EXPECT_EQ(log.countAtLevel(log::Level::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_FALSE(s.tested(Layer::Player, Layer::Player));
    EXPECT_FALSE(s.tested(Layer::Enemy, Layer::Enemy));
    EXPECT_TRUE(s.tested(Layer::Player, Layer::Enemy));
    EXPECT_FALSE(s.tested(Layer::UI, Layer::Default));
    EXPECT_GT(s.cellSize, 0);
}

TEST(PhysicsSettings, FaultsAreNamedAndNeverLoseAContact) {
    // The error is text that has to appear in one of the logged lines; the two flags are the
    // answers tested() must give once the fault has been dealt with.
    struct Case {
        const char* json;
        const char* error;
        bool playerMeetsPlayer, playerMeetsEnemy;
    };
    // A pair named from one side only counts for both: "Player" lists "Enemy", "Enemy" lists
    // nothing, and the pair is still tested. An unknown name adds no pair. Without a usable table,
    // as in the last two rows, both pairs are tested.
    const Case cases[] = {
        {R"({"contacts": {"Default": [], "Player": ["Enemy"], "Enemy": [], "NoQuery": [], "UI": []}})",
         R"(names "Player" with "Enemy" but not the reverse)", false, true},
        {R"({"contacts": {"Default": [], "Player": ["Player"], "Enemy": [], "NoQuery": []}})",
         R"(no entry for "UI")", true, false},
        {R"({"contacts": {"Default": [], "Player": ["Ghost"], "Enemy": [], "NoQuery": [], "UI": []}})",
         R"(unknown layer "Ghost")", false, false},
        {R"({"cellSize": 0,
             "contacts": {"Default": [], "Player": [], "Enemy": [], "NoQuery": [], "UI": []}})",
         "\"cellSize\" must be a positive number", false, false},
        {R"({"gravity": 3})", "\"contacts\" must map each layer", true, true},
        {"not json", "not a JSON object", true, true},
    };
    log::setEcho(false);
    for (const auto& c : cases) {
        // A capture for each case keeps lines()[0] from being a line of the case before.
        log::Capture log;
        PhysicsSettings s = PhysicsSettings::parse(c.json, "physics.json");
        ASSERT_FALSE(log.lines().empty()) << c.json;
        bool named = false;
        // The expected fault may stand in any line, but the first line must begin with the file
        // name passed to parse().
        for (const auto& l : log.lines())
            named |= l.text.find(c.error) != std::string::npos;
        EXPECT_TRUE(named) << c.json << " -> " << log.lines()[0].text;
        EXPECT_EQ(log.lines()[0].text.rfind("physics.json: ", 0), 0u);
        EXPECT_EQ(s.tested(Layer::Player, Layer::Player), c.playerMeetsPlayer) << c.json;
        EXPECT_EQ(s.tested(Layer::Player, Layer::Enemy), c.playerMeetsEnemy) << c.json;
        EXPECT_EQ(s.tested(Layer::Enemy, Layer::Player), c.playerMeetsEnemy) << c.json;
        // This holds for the row with a cell size of 0 too, so the refused value is not the one
        // kept.
        EXPECT_GT(s.cellSize, 0);
    }
}

}  // namespace
