/*
 * Steers a missile through the physics body's velocity and spin. Creation records the corners of
 * the view, start makes the single choice of target, and each physics step checks the bounds and
 * then steers. objOn and objective carry the choice from start to the steps.
 */
#include "game/core/HomingMissile.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/enemies/EnemyController.h"

namespace game {

void HomingMissile::describe(engine::Describe<HomingMissile>& d) {
    d.field("speed", &HomingMissile::speed)
        .field("rotateSpeed", &HomingMissile::rotateSpeed)
        .field("damMissle", &HomingMissile::damMissle);
}

void HomingMissile::onCreate() {
    objOn = false;
    engine::render::CameraView view = engine::render::mainView(world());
    max = view.viewportToWorld({1, 1});
    min = view.viewportToWorld({0, 0});
    rb = object().getComponent<engine::Body>();
}

// With no enemies objOn stays false, so the missile goes straight up; leaving early also keeps the
// random range from ending at -1.
void HomingMissile::start() {
    enemies.clear();
    for (EnemyController* e : world().findAll<EnemyController>())
        enemies.emplace_back(e);
    if (enemies.empty()) return;
    rand = engine::random().range(0, static_cast<int>(enemies.size()) - 1);
    EnemyController* chosen = enemies[static_cast<std::size_t>(rand)].get();
    if (!chosen) return;
    objective = chosen->object();
    // Only an enemy high up is worth chasing; there is no second pick.
    engine::Vec2 p = chosen->transform().position().xy();
    // In a view from y = -5 to 5 the line lies at y = 1, so an enemy at 1.5 is accepted and one at
    // 0.8 refused. The sides and top allow kTargetMargin more.
    float lowest = engine::render::mainView(world()).viewportToWorld({0, kTargetAboveViewport}).y;
    objOn = p.y > lowest && p.x > min.x - kTargetMargin && p.x < max.x + kTargetMargin &&
            p.y < max.y + kTargetMargin;
}

void HomingMissile::physicsStep(float) {
    engine::Vec2 p = transform().position().xy();
    // The corners are those taken at creation, so the bounds do not follow a camera that moves
    // later.
    if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) world().destroy(object());
    SelectTargets();
}

// An object marked for destruction can still be reached through its handle, so the mark is tested
// too.
bool HomingMissile::targetAlive() const {
    engine::Object* o = objective.get();
    return o && !o->destroyRequested();
}

void HomingMissile::SelectTargets() {
    engine::Body* b = rb.get();
    if (objOn && targetAlive()) {
        target = objective;
        engine::Vec2 up = transform().up();
        dir = (objective->transform().position().xy() - transform().position().xy()).normalized();
        if (b) {
            // The cross product of two unit vectors is the sine of the angle between them, so the
            // turn eases off as the missile lines up. Facing (0, 1) with the target toward (1, 0)
            // it is -1, a clockwise turn at the full rotateSpeed.
            b->angularVelocity = cross(up, dir) * rotateSpeed;  // turns toward the target
            // The speed follows the nose, not the target, which makes the missile fly in a curve.
            b->velocity = up * speed;
        }
        return;
    }
    // Without a target the missile straightens and flies up.
    target.reset();
    transform().setRotation(0);
    if (b) {
        b->angularVelocity = 0;
        b->velocity = engine::Vec2{0, 1} * speed;
    }
}

}  // namespace game
