// The vertical pack operation, and the stand-ins that play one vertical pack for each wave selector and
// entrance until the real waves, mini-bosses and bosses take their place.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/ManagerGeneraly.h"
#include "game/mission/Level.h"
#include "game/mission/PackPrefab_1.h"
#include "game/mission/TemplateAt.h"

namespace game {

// Picks the pack template, makes the pack, fills in its settings and then waits for the time the
// wave is meant to take. A failed step ends the routine at once, without the wait. The type string
// is taken by value, so the routine owns its text while it is suspended.
engine::Routine Level::Vertical_Enemy(int id_enemy, int num_enemies, std::string type, float time_spawn_enemy,
                                      bool state) {
    // Always the last pack: id_enemy only picks the enemy inside it.
    const int last = static_cast<int>(waveEnemy_Vertical.size()) - 1;
    // With an empty list last is -1, which templateAt logs as out of range and answers with null,
    // so no separate test for emptiness is needed.
    const engine::TemplateRef* t = templateAt(waveEnemy_Vertical, last, "Level", "waveEnemy_Vertical");
    if (!t) co_return;
    engine::Object* made = world().instantiate(*t, engine::Vec3{0, 0, 0}, 0.0f);
    if (!made) co_return;
    PackPrefab_1* pack = made->getComponent<PackPrefab_1>();
    if (!pack) {
        engine::log::error("Level: waveEnemy_Vertical[" + std::to_string(last) + "] has no PackPrefab_1");
        // The object already exists in the world at this point, so leaving without destroying it
        // would strand a pack that nothing drives.
        world().destroy(*made);
        co_return;
    }
    // These four must be written before the first wait below: the pack reads them when it starts,
    // and its start() picks the pattern from type.
    pack->enemyType = id_enemy;
    pack->numEnemies_1 = num_enemies;
    pack->type = std::move(type);
    pack->timeSpawnEnemy = time_spawn_enemy;
    if (state) made->setParent(child.get() ? child.get() : &object(), true);
    // The wait is worked out from the settings and is not tied to the pack's progress: 6 enemies
    // at 0.5 s give 3 s. Patterns with their own row times, such as "Type_5", can still be
    // spawning when it ends.
    co_await engine::seconds(time_spawn_enemy * static_cast<float>(num_enemies));
}

// Draws a pattern and a count, starts Vertical_Enemy as a routine of its own and hands back a wait
// for its end, so callers can co_await the whole pack.
engine::WaitRoutine Level::runPlaceholderPack() {
    std::string pattern;
    // Without this test an empty list would give the range 0 to -1 and an index outside the list.
    // The pattern then stays empty, which the pack logs as an unknown type.
    if (!placeholderPatterns.empty())
        pattern = placeholderPatterns[static_cast<std::size_t>(
            engine::random().range(0, static_cast<int>(placeholderPatterns.size()) - 1))];
    // The bounds are stored as floats and cut to whole numbers before the draw, so 3.9 counts as
    // 3.
    int count = engine::random().range(static_cast<int>(placeholderEnemies.x),
                                       static_cast<int>(placeholderEnemies.y));
    return engine::routineEnded(startRoutine(
        "Vertical_Enemy", Vertical_Enemy(_typeEnemyVertical_1, count, pattern, placeholderInterval, true)));
}

// The selector is kept as a bare pointer across the wait, so it must outlive the routine; the
// callers below pass string literals, which do.
engine::Routine Level::placeholderWave(const char* selector) {
    engine::log::info(selector);
    co_await runPlaceholderPack();
}

// Plays a mini-boss or boss entrance: switches the manager's flags, starts the music, runs one
// pack and reports the entrance as generated. Exactly one of miniBossActive and bossActive is set,
// chosen by isBoss.
engine::Routine Level::placeholderEntrance(std::string entrance, bool isBoss) {
    engine::log::info(entrance);
    if (ManagerGeneraly* m = manager()) {
        m->levelActive = false;
        m->miniBossActive = !isBoss;
        m->bossActive = isBoss;
    }
    co_await engine::seconds(0.2f);
    // The manager is looked up again because the pointer fetched before the wait may no longer be
    // good after it.
    if (ManagerGeneraly* m = manager()) m->startRoutine("MusicBkManager");
    co_await runPlaceholderPack();
    co_await engine::seconds(3);
    // Set only after the pack's wait and three more seconds, so code that watches these flags sees
    // the entrance as over, not as begun.
    if (isBoss)
        bossGenerated = true;
    else
        miniBossGenerated = true;
}

engine::Routine Level::MiniBossInst() {
    return placeholderEntrance("MiniBossInst", false);
}
engine::Routine Level::BossInst() {
    return placeholderEntrance("BossInst", true);
}

// Scenery comes with the scenery generators; for now only the start is told.
engine::Routine Level::Spawn_Tile_BK_SP() {
    engine::log::info("Spawn_Tile_BK_SP");
    // This co_return is what makes the body a coroutine; without it the function would have to
    // return a Routine object itself.
    co_return;
}

// This selector and those below it are plain functions that pass on the routine made by
// placeholderWave. They differ only in the name that is logged; the pack is drawn the same way for
// each.
engine::Routine Level::Asteroid_Meteors_Init_Functions() {
    return placeholderWave("Asteroid_Meteors_Init_Functions");
}
engine::Routine Level::Asteroid_Meteors_Functions() {
    return placeholderWave("Asteroid_Meteors_Functions");
}
engine::Routine Level::Asteroid_Meteors_Intensive_Functions() {
    return placeholderWave("Asteroid_Meteors_Intensive_Functions");
}
engine::Routine Level::Meteors_Special_Functions() {
    return placeholderWave("Meteors_Special_Functions");
}
engine::Routine Level::Tire_Objects_Functions() {
    return placeholderWave("Tire_Objects_Functions");
}
engine::Routine Level::Vertical_Init_Functions() {
    return placeholderWave("Vertical_Init_Functions");
}
engine::Routine Level::Vertical_Functions() {
    return placeholderWave("Vertical_Functions");
}
engine::Routine Level::Vertical_Mini_Formation_Functions() {
    return placeholderWave("Vertical_Mini_Formation_Functions");
}
engine::Routine Level::Tile_Single_Functions() {
    return placeholderWave("Tile_Single_Functions");
}
engine::Routine Level::Tile_Multi_Functions() {
    return placeholderWave("Tile_Multi_Functions");
}
engine::Routine Level::Tile_Base_Foregrounds_Functions() {
    return placeholderWave("Tile_Base_Foregrounds_Functions");
}
engine::Routine Level::Gosth_Functions() {
    return placeholderWave("Gosth_Functions");
}
engine::Routine Level::Paths_Functions() {
    return placeholderWave("Paths_Functions");
}
engine::Routine Level::Paths_Caotic_Functions() {
    return placeholderWave("Paths_Caotic_Functions");
}
engine::Routine Level::Lateral_Functions() {
    return placeholderWave("Lateral_Functions");
}
engine::Routine Level::Snake_Enemy_Functions() {
    return placeholderWave("Snake_Enemy_Functions");
}
engine::Routine Level::Sinusoid_Object_Functions() {
    return placeholderWave("Sinusoid_Object_Functions");
}
engine::Routine Level::ZigZag_Object_Functions() {
    return placeholderWave("ZigZag_Object_Functions");
}
engine::Routine Level::Harras_Object_Functions() {
    return placeholderWave("Harras_Object_Functions");
}
engine::Routine Level::Formations_Functions() {
    return placeholderWave("Formations_Functions");
}
engine::Routine Level::Formations_Rect_Functions() {
    return placeholderWave("Formations_Rect_Functions");
}

}  // namespace game
