// The menus played by script from a fresh data folder: a returning player with coins opens the hangar,
// buys the second ship, chooses it, enters the first world and comes back to the worlds; the store then
// holds the purchase and the world entered.
#include <unistd.h>

#include <set>

#include "engine/runner/session.h"
#include "game/setup.h"
#include "tests/game/open_fixture.h"

namespace {

TEST(MenusFromTheCommandLine, AScriptBuysAShipAndEntersAWorldAndTheStoreKeepsBoth) {
    auto data = std::filesystem::temp_directory_path() / ("zentharo-menus-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::log::setEcho(false);
    engine::GameSetup setup = game::gameSetup();
    engine::RunOptions o;
    o.headless = true;
    o.signIn = "anonymous";
    o.dataDir = data;
    o.contentDirs = {ZENTHARO_CONTENT_DIR};
    o.seconds = 24;
    o.inputFile =
        std::filesystem::path(ZENTHARO_CONTENT_DIR).parent_path() / "tests/game/scripts/hangar_to_world.json";
    engine::Session s(o, setup);
    auto& cloud = engine::services::online().cloudSave();
    // The player's record, written before the game reads it.
    game::GameManagerGlobal::DataGame d = game::GameManagerGlobal::DataGame::newPlayer();
    d.namePlayerData = "Ace";
    d.dataTermConsent = "accepted";
    d.isFirstAccess = false;
    d.coinsData = 250000;
    d.worldsData[1] = true;
    d.worldsActiveData = 2;
    auto save = cloud.save({{"DataGame", d.toJson()}});
    engine::services::online().settle(30);
    ASSERT_TRUE(save.ok());

    std::vector<std::string> scenes;
    while (s.step()) {
        if (scenes.empty() || scenes.back() != s.world().sceneName()) scenes.push_back(s.world().sceneName());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Open", "Intro", "Worlds", "Level_1", "Worlds"}));
    auto load = cloud.load({"DataGame"});
    engine::services::online().settle(30);
    ASSERT_TRUE(load.ok() && load.value().count("DataGame"));
    const auto& stored = load.value().at("DataGame");
    EXPECT_EQ(stored["coinsData"], 50000) << "the second ship costs 200000";
    EXPECT_EQ(stored["shipsData"][1], true);
    EXPECT_EQ(stored["selectIndexData"], 1);
    EXPECT_EQ(stored["worldsActiveData"], 1);
    std::filesystem::remove_all(data);
}

}  // namespace
