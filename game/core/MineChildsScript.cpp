/*
 * Aims once and then lets the physics body carry the object in a straight line, so a target that
 * moves later is not followed. start gathers the candidates and must do so before it calls
 * SelectMineTarget, which picks one, turns the object and sets the velocity. After that the
 * trigger handler or the timed destroy ends the flight.
 */
#include "game/core/MineChildsScript.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

void MineChildsScript::describe(engine::Describe<MineChildsScript>& d) {
    d.field("exploMineChild", &MineChildsScript::exploMineChild)
        .field("speedMineChild", &MineChildsScript::speedMineChild)
        .field("rotateSpeed", &MineChildsScript::rotateSpeed)
        .field("damMine", &MineChildsScript::damMine)
        .field("targets", &MineChildsScript::targets);
}

void MineChildsScript::start() {
    rb = object().getComponent<engine::Body>();
    tagArrayEnemy = static_cast<int>(world().findAllWithTag("Enemy").size());
    arrayEnemy.clear();
    for (engine::Object* o : world().findAllWithTag(targets))
        arrayEnemy.emplace_back(o);
    SelectMineTarget();
}

void MineChildsScript::SelectMineTarget() {
    engine::Vec2 velocity{0, speedMineChild};
    rotateToTarget = 0;
    if (tagArrayEnemy > 0 && !arrayEnemy.empty()) {
        int pick = engine::random().range(0, static_cast<int>(arrayEnemy.size()) - 1);
        target = arrayEnemy[static_cast<std::size_t>(pick)];
        // The handle may have lost its object; the velocity then stays straight up and the
        // rotation aimed for stays 0.
        if (engine::Object* t = target.get()) {
            dir = (t->transform().position().xy() - transform().position().xy()).normalized();
            // Rotation 0 faces up while atan2 measures from the x axis, hence the 90 taken off: a
            // target straight above gives 90 - 90 = 0, one directly to the right gives 0 - 90 =
            // -90.
            rotateToTarget = std::atan2(dir.y, dir.x) * engine::kRadToDeg - 90;
            velocity = dir * speedMineChild;
        }
    }
    // Turns part of the way, once: the fraction a frame's worth of turning gives.
    float now = transform().rotation();
    // With a frame of 0.02 s and rotateSpeed 5 the fraction is 0.1, so a turn of 90 degrees
    // advances by 9. The clamp keeps a long frame from turning past the target.
    float fraction = engine::clamp01(world().time().deltaTime() * rotateSpeed);
    transform().setRotation(now + engine::deltaAngle(now, rotateToTarget) * fraction);
    // The body gets the full aim at once, however small the part of the turn made above.
    if (engine::Body* b = rb.get()) b->velocity = velocity;
}

void MineChildsScript::physicsStep(float) {
    world().destroy(object(), kLifetime);
}

void MineChildsScript::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(targets)) return;
    if (exploMineChild) world().instantiate(exploMineChild, transform().position(), transform().rotation());
    world().destroy(object());
}

}  // namespace game
