#include "game/squadrons/EnemyZigZag/ZigZagEvader.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/enemies/AI/Weave.h"

namespace game {

namespace {

float worldY(engine::World& w, float viewportY) {
    return engine::render::mainView(w).viewportToWorld({0, viewportY}).y;
}

}  // namespace

void ZigZagEvader::onCreate() {
    canEvade = false;
    canActiveCoroutine = true;
}

void ZigZagEvader::start() {
    OrgPosition = transform().position().x;
}

void ZigZagEvader::frameStep(float dt) {
    engine::Vec3 p = transform().position();
    p.x = weave::step(p.x, OrgPosition, TotalChange, MoveLeft, ChangeInPosition * dt);
    // The drift is per frame; while the game stands still it must not slide the enemy away.
    if (dt > 0) p.y -= posY;
    transform().setPosition(p);
}

void ZigZagEvader::physicsStep(float) {
    engine::Vec3 p = transform().position();
    float entryEnd = worldY(world(), kEntryHeight);
    if (canActiveCoroutine && p.y > entryEnd) {
        p.y -= kEntryStep;
        transform().setPosition(p);
    }
    // Reaching the line exactly ends the entry too: held there, the enemy would never start its routines.
    if (canActiveCoroutine && p.y <= entryEnd) endEntry();
    if (p.y < worldY(world(), 0) - kRemovalBelow) world().destroy(object());
}

void ZigZagEvader::endEntry() {
    canEvade = true;
    canActiveCoroutine = false;
    startRoutine("Evade");
    startRoutine("ShotsZigZag");
}

engine::Routine ZigZagEvader::Evade() {
    return weave::evade(transform(), ChangeInPosition, posY, canEvade, {0.005f, 0.001f, 0.01f, 0.015f, 5});
}

}  // namespace game
