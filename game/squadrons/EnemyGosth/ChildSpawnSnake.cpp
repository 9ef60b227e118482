/*
 * Releases a snake's brood once when its life has dropped far enough. onCreate fixes the life
 * threshold, frameStep compares the enemy's life with it, and the first time it is below,
 * SpawnChildSnake starts and places the children one by one. stopRoutine is the latch between the
 * two: true while waiting, false from then on.
 */
#include "game/squadrons/EnemyGosth/ChildSpawnSnake.h"

#include <algorithm>
#include <string>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/EnemyController.h"
#include "game/mission/TemplateAt.h"

namespace game {

void ChildSpawnSnake::describe(engine::Describe<ChildSpawnSnake>& d) {
    using C = ChildSpawnSnake;
    d.field("childSnake", &C::childSnake)
        .field("_ec", &C::_ec)
        .field("pos", &C::pos)
        .field("childNum", &C::childNum)
        .field("typeChild", &C::typeChild)
        .routine("SpawnChildSnake", &C::SpawnChildSnake);
    d.check([](const C& c) -> std::string {
        if (!c._ec) return "_ec must name the snake's enemy component";
        if (c.typeChild < 0 || static_cast<std::size_t>(c.typeChild) >= c.childSnake.size())
            return "typeChild " + std::to_string(c.typeChild) + " is outside childSnake (" +
                   std::to_string(c.childSnake.size()) + " templates)";
        if (!c.childSnake[static_cast<std::size_t>(c.typeChild)])
            return "childSnake[" + std::to_string(c.typeChild) + "] names no template";
        // This covers only the count held when the check runs; SpawnChildSnake limits the count
        // again for one set later.
        if (c.childNum > static_cast<int>(c.pos.size()))
            return "childNum " + std::to_string(c.childNum) + " is above the " +
                   std::to_string(c.pos.size()) + " positions of pos";
        return {};
    });
}

void ChildSpawnSnake::onCreate() {
    stopRoutine = true;
    // Read before the snake's own start adds the world bonus: half of the template's life.
    if (EnemyController* ec = _ec.get()) timeSpawnChild = kThreshold * ec->life;
}

void ChildSpawnSnake::frameStep(float) {
    EnemyController* ec = _ec.get();
    // The comparison is strict: a snake made with life 40 has a threshold of 20, so nothing
    // happens at 20 and the brood starts at 19. childNum is read only at that moment, which leaves
    // time to set it after creation.
    if (!ec || !stopRoutine || !(ec->life < timeSpawnChild)) return;
    startRoutine("SpawnChildSnake", childNum);
    stopRoutine = false;
}

engine::Routine ChildSpawnSnake::SpawnChildSnake(int child) {
    int places = static_cast<int>(pos.size());
    if (child > places) {
        // A pack asked for more children than there are places: one per place.
        engine::log::warning(object().path() + ": " + std::to_string(child) + " child snakes asked for, " +
                             std::to_string(places) + " places to put them");
        // Keeps the index into pos within bounds: 5 children asked for with 3 places become 3. A
        // count of 0 or less spawns nothing.
        child = places;
    }
    const engine::TemplateRef* brood = templateAt(childSnake, typeChild, object().path(), "childSnake");
    if (!brood) co_return;
    for (int j = 0; j < child; ++j) {
        world().instantiate(*brood, pos[static_cast<std::size_t>(j)], 0.0f);
        co_await engine::seconds(kSpacing);
    }
}

}  // namespace game
