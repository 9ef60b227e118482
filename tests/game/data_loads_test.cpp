// Every scene and template the game ships loads and passes its checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/loader.h"
#include "game/register.h"
#include "tests/support/harness.h"

// Loads content by name and fails on whatever does not load: templates are looked up, scenes are
// loaded and run for one frame, and at the end the log is searched for refusals. The first test
// takes its names from the content itself, the second from the files in the lab folder.
TEST(GameData, EveryTemplateAndSceneLoads) {
    test::Harness h;
    h.installEngine();
    game::registerClasses();
    for (const auto& name : h.world().content().templateNames()) {
        EXPECT_TRUE(h.world().findTemplate(name)) << name << ": " << h.log().lines().back().text;
    }
    for (const auto& name : h.world().content().sceneNames()) {
        EXPECT_TRUE(h.world().loadScene(name))
            << name << ": " << (h.log().lines().empty() ? "" : h.log().lines().back().text);
        h.frames(1);
    }
    // What the scenes do once running (a record check without a signed-in player, say) is for other tests.
    for (const auto& line : h.log().texts())
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
}

TEST(GameData, EveryLabLoadsOverTheGamesData) {
    test::Harness h(test::labContent());
    h.installEngine();
    game::registerClasses();
    // Only the last folder of the lab content is walked for names.
    std::filesystem::path labs = test::labContent().back();
    for (const auto& entry : std::filesystem::directory_iterator(labs / "templates")) {
        // The file name without its extension serves as the template's name, so the two must
        // match.
        std::string name = entry.path().stem().string();
        EXPECT_TRUE(h.world().findTemplate(name)) << name << ": " << h.log().lines().back().text;
    }
    for (const auto& entry : std::filesystem::directory_iterator(labs / "scenes")) {
        std::string name = entry.path().stem().string();
        EXPECT_TRUE(h.world().loadScene(name))
            << name << ": " << (h.log().lines().empty() ? "" : h.log().lines().back().text);
        h.frames(1);
    }
    // Catches a refusal that was logged although the lookup or load itself succeeded.
    for (const auto& line : h.log().texts())
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
}
