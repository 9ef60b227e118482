/*
 * Drops copies of a template at a spawn point on a repeating timer. onCreate draws the first delay
 * and the period, start hands both to the timer, and the timer calls ChildeGen for each drop.
 */
#include "game/squadrons/EnemyGosth/ChildeObj.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

void ChildeObj::describe(engine::Describe<ChildeObj>& d) {
    using C = ChildeObj;
    d.field("PointSpawnChilde", &C::PointSpawnChilde)
        .field("Childe", &C::Childe)
        .field("repeatingStartRange", &C::repeatingStartRange)
        .field("shootChildeRange", &C::shootChildeRange)
        .method("ChildeGen", &C::ChildeGen);
    d.check([](const C& c) -> std::string {
        if (!c.Childe) return "Childe must name the template to drop";
        if (!c.PointSpawnChilde) return "PointSpawnChilde must name the spawn point";
        // A period of nothing would drop copies without end within one frame.
        if (c.shootChildeRange.x <= 0 || c.shootChildeRange.y <= 0)
            return "shootChildeRange must stay above 0 seconds";
        if (c.repeatingStartRange.x < 0 || c.repeatingStartRange.y < 0)
            return "repeatingStartRange must not be below 0 seconds";
        return {};
    });
}

// Both draws happen once, before start needs them, so each object keeps its own steady rhythm: a
// shootChildeRange of 2 to 4 might give 2.7 seconds between all its drops.
void ChildeObj::onCreate() {
    auto& rnd = engine::random();
    repeatingStart = rnd.range(repeatingStartRange.x, repeatingStartRange.y);
    shootChilde = rnd.range(shootChildeRange.x, shootChildeRange.y);
}

void ChildeObj::start() {
    invokeRepeating("ChildeGen", repeatingStart, shootChilde);
}

void ChildeObj::ChildeGen() {
    engine::Object* point = PointSpawnChilde.get();
    if (!point) {
        // The timer keeps calling after the point has gone, so the flag limits the warning to one
        // per component.
        if (!toldNoPoint_)
            engine::log::warning(object().path() + ": its spawn point is gone, nothing is dropped");
        toldNoPoint_ = true;
        return;
    }
    // The copy is made first and then moved to where the point stands now, so drops follow a
    // moving point.
    if (engine::Object* copy = world().instantiate(Childe))
        copy->transform().setPosition(point->transform().position());
}

}  // namespace game
