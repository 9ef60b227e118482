// A world scene's frame with the ship firing at its fastest: the last ship, triple shot with the bonus power
// (a volley every half fire rate) and a finger held down, over 60 s of game time. Once the pools have grown
// to the peak the guns need, a frame allocates nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/support/alloc_counter.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/install.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/Player_Script.h"
#include "game/core/PoolObject.h"
#include "game/register.h"
#include "game/sign_in.h"

namespace {

// Level_1 with a new player's record, signed in, in a fresh data folder removed at the end.
struct Mission {
    std::filesystem::path folder;
    std::unique_ptr<engine::World> world;

    Mission() {
        engine::log::setEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "zentharo-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::application::setDataFolder(folder);
        world = std::make_unique<engine::World>(ZENTHARO_CONTENT_DIR);
        engine::RunOptions options;
        options.headless = true;
        engine::installEngine(*world, options);
        game::registerClasses();
        if (!game::signInBeforeFirstScene(*world)) throw std::runtime_error("no sign-in");
        world->content().addScene("Boot", R"({"objects": [{"name": "GameManagerGlobal", "components": [
            {"component": "GameManagerGlobal", "fields": {
             "ships": [true, false, false, false, false, false, false, false, false],
             "worlds": [true, false, false, false, false, false, false, false, false, false],
             "levelWorld": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}}]}]})");
        load("Boot");
        while (!game::GameManagerGlobal::instance || !game::GameManagerGlobal::instance->mayBeSaved()) {
            world->runFrame();
            std::this_thread::yield();
        }
        // The heaviest guns: two guns and two sidekicks.
        game::GameManagerGlobal::instance->selectIndex = 8;
        load("Level_1");
        world->runFrame();  // start steps: the manager picks its ship
    }
    ~Mission() {
        engine::shutdownEngine(*world);
        world.reset();
        std::filesystem::remove_all(folder);
    }
    void load(const char* scene) {
        if (!world->loadScene(scene)) throw std::runtime_error(std::string("no scene ") + scene);
        world->runFrame();
    }
};

void ShipFiringAtItsFastest(benchmark::State& state) {
    Mission m;
    engine::World& w = *m.world;
    game::ManagerGeneraly& manager = *game::ManagerGeneraly::instance;
    // As after GO: the menus are away and the ship comes in.
    manager.stateAnim = game::ManagerGeneraly::State_Anim::BREAK;
    if (engine::Object* menu = manager.startMenu.get()) menu->setActive(false);
    manager.ActivePlayer();
    auto& ship = *manager.player->getComponent<game::Player_Script>();
    while (ship.playerState != game::Player_Script::Player_State::IN_PLAY)
        w.runFrame();
    ship.setWeapon(false, false, false, true);
    manager.activePower = true;
    engine::InputEvent press;
    press.kind = engine::InputEvent::Kind::PointerDown;
    press.position = {480, 300};
    w.input().queue(press);
    // The pools grow to what the guns keep in flight.
    for (int i = 0; i < 300; ++i)
        w.runFrame();

    const game::PoolObject& pool = *game::PoolObject::instance;
    std::size_t grown = pool.istanzePrefabBullet.size();
    double fired = ship.nextFireTime();
    int volleys = 0;
    std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        w.runFrame();
        if (ship.nextFireTime() != fired) {
            fired = ship.nextFireTime();
            ++volleys;
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["volleys"] = volleys;
    state.counters["bullets_pooled"] = static_cast<double>(pool.istanzePrefabBullet.size());
    state.counters["sidekick_bullets_pooled"] = static_cast<double>(pool.istanzePrefabBulSide.size());
    state.counters["pool_grew_while_measured"] = static_cast<double>(pool.istanzePrefabBullet.size() - grown);
}
// 3,600 frames: 60 s of game time.
BENCHMARK(ShipFiringAtItsFastest)
    ->Iterations(3600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
