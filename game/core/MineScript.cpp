/*
 * Counts timeDestroy down in frameStep while the body carries the mine up, then spawns the
 * explosion and the children in one frame and destroys the mine. onCreate draws the fuse time,
 * replacing the header's default.
 */
#include "game/core/MineScript.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

void MineScript::describe(engine::Describe<MineScript>& d) {
    d.field("childMine", &MineScript::childMine)
        .field("explosion", &MineScript::explosion)
        .field("pointSpawnChild", &MineScript::pointSpawnChild)
        .check([](const MineScript& m) -> std::string {
            if (m.pointSpawnChild.size() < kChildren) return "pointSpawnChild needs 10 points";
            return {};
        });
}

void MineScript::onCreate() {
    speed = 3.5f;
    // At speed 3.5 this gives a climb of about 2.8 to 4.9 units before the burst.
    timeDestroy = engine::random().range(0.8f, 1.4f);
}

void MineScript::start() {
    rb = object().getComponent<engine::Body>();
    if (rb) rb->velocity = {0, speed};
}

void MineScript::frameStep(float dt) {
    if (burst_) return;
    timeDestroy -= dt;
    if (timeDestroy > 0) return;
    // Set before anything is spawned, so a further frame before the object is gone cannot burst it
    // twice.
    burst_ = true;
    engine::Vec3 at = transform().position();
    if (explosion) world().instantiate(explosion, at, transform().rotation());
    for (int i = 0; i < kChildren && i < static_cast<int>(pointSpawnChild.size()); ++i) {
        engine::Object* p = pointSpawnChild[static_cast<std::size_t>(i)].get();
        // A spawn point that no longer exists is skipped, which leaves one child fewer.
        if (p && childMine)
            world().instantiate(childMine, p->transform().position(), p->transform().rotation());
    }
    world().destroy(object());
}

}  // namespace game
