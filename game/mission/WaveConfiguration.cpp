/*
 * Describes and checks the data of one path wave and turns its path template into a list of
 * waypoints.
 */
#include "game/mission/WaveConfiguration.h"

#include "engine/core/describe.h"
#include "game/mission/TemplateAt.h"

namespace game {

void WaveConfiguration::describe(engine::Describe<WaveConfiguration>& d) {
    using W = WaveConfiguration;
    d.field("enemy", &W::enemy)
        .field("path", &W::path)
        .field("timeSpawn", &W::timeSpawn)
        .field("spawnRandom", &W::spawnRandom)
        .field("speedMove", &W::speedMove)
        .field("numberEnemy", &W::numberEnemy);
    d.check([](const W& w) -> std::string {
        // Must come first, as the next test reaches through path.
        if (!w.path) return "field \"path\" must name the path template";
        if (w.path->childCount() == 0)
            return "field \"path\": \"" + w.path.name() + "\" has no waypoints (no child objects)";
        return emptyElement(w.enemy, "enemy");
    });
}

// The pointers lead to the template's own children, not to copies, so they hold only while that
// object lives. An unset path gives an empty list.
std::vector<const engine::Transform*> WaveConfiguration::GetWaypoints() const {
    std::vector<const engine::Transform*> out;
    if (const engine::Object* p = path.get())
        for (const engine::Object* c : p->children())
            out.push_back(&c->transform());
    return out;
}

}  // namespace game
