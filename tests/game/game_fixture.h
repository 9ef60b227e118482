#pragma once
// A world with the engine's parts and the game's classes, a fresh data folder and the online services on it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/core/application.h"
#include "engine/runner/options.h"
#include "engine/services/online_services.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/ManagerGeneraly.h"
#include "game/register.h"
#include "game/sign_in.h"
#include "tests/support/harness.h"

namespace test {

// The lists a record object of a scene must carry.
inline const char* kRecordLists =
    R"("ships": [true, false, false, false, false, false, false, false, false],
       "worlds": [true, false, false, false, false, false, false, false, false, false],
       "levelWorld": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0])";

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        h.installEngine();
        game::registerClasses();
    }

    engine::services::OnlineServices& online() { return engine::services::online(); }

    // Results of the services come from their worker thread; step frames until the condition holds. The
    // guard only stops a hung worker from hanging the test.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 100000) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < maxFrames && !done() && std::chrono::steady_clock::now() < giveUp; ++i) {
            h.frames(1);
            if (!done()) std::this_thread::yield();
        }
        return done();
    }

    // Waits for a task without running frames.
    template <class T>
    const engine::services::Task<T>& wait(const engine::services::Task<T>& t) {
        online().settle(30);
        EXPECT_TRUE(t.done()) << "the service never answered";
        return t;
    }

    void signIn() { ASSERT_TRUE(game::signInBeforeFirstScene(h.world())); }

    // As the game reaches a world: signed in, the record loaded (here: a new player's), then the world scene,
    // whose own copy of the record gives way to the first. `before` may change the record first.
    void enterWorld(const std::string& scene = "Level_1",
                    const std::function<void(game::GameManagerGlobal&)>& before = {}) {
        signIn();
        h.world().content().addScene("Boot",
                                     std::string(R"({"objects": [{"name": "GameManagerGlobal", "components": [
            {"component": "GameManagerGlobal", "fields": {)") +
                                         kRecordLists + "}}]}]}");
        ASSERT_TRUE(h.loadScene("Boot"));
        ASSERT_TRUE(stepUntil([] {
            auto* g = game::GameManagerGlobal::instance.get();
            return g && g->mayBeSaved();
        }));
        if (before) before(*game::GameManagerGlobal::instance);
        ASSERT_TRUE(h.loadScene(scene));
        h.frames(1);  // start steps; the start menu lets the scene run
    }
    game::ManagerGeneraly& manager() { return *game::ManagerGeneraly::instance; }
    game::GameManagerGlobal& record() { return *game::GameManagerGlobal::instance; }
    // An object by its path from a root, switched off or not.
    engine::Object* at(const std::string& path) {
        auto slash = path.find('/');
        engine::Object* root = h.world().find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->findChild(path.substr(slash + 1));
    }
    std::string text(const std::string& path) {
        engine::Object* o = at(path);
        auto* l = o ? o->getComponent<engine::ui::Label>() : nullptr;
        return l ? l->text : "<no label " + path + ">";
    }

    Harness h;
};

// A headless run of Level_1, signed in, on a data folder of its own, playing one of the scripts in
// tests/game/scripts/, as `zentharo --headless --input FILE` runs it.
inline engine::RunOptions scriptedRun(const char* script, const std::filesystem::path& dataDir) {
    engine::RunOptions o;
    o.headless = true;
    o.scene = "Level_1";
    o.signIn = "anonymous";
    o.dataDir = dataDir;
    o.contentDirs = {ZENTHARO_CONTENT_DIR};
    o.inputFile = std::filesystem::path(ZENTHARO_CONTENT_DIR).parent_path() / "tests/game/scripts" / script;
    return o;
}

}  // namespace test
