// The opening scene played from the command line: the first run by its input script, then a second start.
#include <unistd.h>

#include "engine/runner/session.h"
#include "game/setup.h"
#include "tests/game/open_fixture.h"

namespace {

// The part before the first slash is looked up in the world and the rest is searched below that
// object, so "Canvas/AccountPanel/Nickname" finds "Canvas" and then "AccountPanel/Nickname". A
// missing object or label gives "", so a wrong path fails the comparison instead of crashing.
std::string labelText(engine::World& w, const std::string& path) {
    engine::Object* root = w.find(path.substr(0, path.find('/')));
    engine::Object* o = root ? root->findChild(path.substr(path.find('/') + 1)) : nullptr;
    auto* l = o ? o->getComponent<engine::ui::Label>() : nullptr;
    return l ? l->text : "";
}

bool isShown(engine::World& w, const std::string& path) {
    engine::Object* o = w.find(path);
    return o && o->activeInHierarchy();
}

TEST(OpenFromTheCommandLine, AFirstRunByScriptReachesIntroAndASecondStartGoesStraightToTheMenu) {
    // The process id keeps test processes that run at the same time apart. The directory is
    // cleared first because the first run must not find a record left by an earlier process with
    // the same id.
    auto data = std::filesystem::temp_directory_path() / ("zentharo-open-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::log::setEcho(false);
    engine::GameSetup setup = game::gameSetup();
    engine::RunOptions o;
    o.headless = true;
    o.dataDir = data;
    o.contentDirs = {ZENTHARO_CONTENT_DIR};
    o.seconds = 20;
    o.inputFile =
        std::filesystem::path(ZENTHARO_CONTENT_DIR).parent_path() / "tests/game/scripts/open_first_run.json";
    {
        engine::Session s(o, setup);
        bool terms = false, nickname = false, menu = false;
        while (s.step()) {
            // The panels come and go during the run and the scene has changed by its end, so each
            // flag gathers what showed on any step.
            terms |= isShown(s.world(), "Canvas/TermsPanel");
            nickname |= isShown(s.world(), "Canvas/NickNamePanel");
            menu |= isShown(s.world(), "Canvas/PanelMenu");
        }
        EXPECT_TRUE(terms);
        EXPECT_TRUE(nickname);
        EXPECT_TRUE(menu);
        EXPECT_EQ(s.world().sceneName(), "Intro");
    }
    // Without an input script nothing is tapped: this start must reach the menu from what the
    // first session left in the data directory.
    o.inputFile.clear();
    o.seconds = 10;
    engine::Session s(o, setup);
    bool signInPanel = false, terms = false;
    while (s.step()) {
        signInPanel |= isShown(s.world(), "Canvas/SignInPanel");
        terms |= isShown(s.world(), "Canvas/TermsPanel");
    }
    EXPECT_FALSE(signInPanel);
    EXPECT_FALSE(terms);
    EXPECT_TRUE(isShown(s.world(), "Canvas/PanelMenu"));
    EXPECT_EQ(labelText(s.world(), "Canvas/AccountPanel/Nickname"), "NICKNAME: Pilot7");
    // What the store holds: the nickname and the consent.
    auto load = engine::services::online().cloudSave().load({"DataGame"});
    // The load is asynchronous, so it has to settle before its result is read.
    engine::services::online().settle(30);
    ASSERT_TRUE(load.ok() && load.value().count("DataGame"));
    const auto& stored = load.value().at("DataGame");
    EXPECT_EQ(stored["namePlayerData"], "Pilot7");
    // rfind with position 0 can match only at the start, which makes this a prefix test; the time
    // after it differs from run to run.
    EXPECT_EQ(stored["dataTermConsent"].get<std::string>().rfind(game::ManagerOpenScript::kTermsLine, 0), 0u);
    EXPECT_EQ(stored["isFirstAccess"], false);
    std::filesystem::remove_all(data);
}

}  // namespace
