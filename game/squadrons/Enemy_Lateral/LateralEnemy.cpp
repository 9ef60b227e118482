/*
 * Flies a lateral enemy along its path and starts its attack routine. Creation switches the guns
 * off and sets a placeholder path; start, which needs typePath to be written by then, picks the
 * real path and the routine. The frame step then finds the ship, steers, and sets the rotation
 * last, so that facing uses this frame's ship and position.
 */
#include "game/squadrons/Enemy_Lateral/LateralEnemy.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/body.h"
#include "engine/render/animator.h"
#include "game/enemies/AI/SeekStep.h"
#include "game/squadrons/Enemy_Lateral/LateralPaths.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void LateralEnemy::onCreate() {
    path_ = unstartedLateralPath();
    otherPath = false;
    // The guns fire only while a routine has them on.
    if (gunSingle) gunSingle->setActive(false);
    for (const auto& g : gun)
        if (g) g->setActive(false);
    createSwitches();
}

void LateralEnemy::start() {
    if (kind_->needsAnimator) anim = object().getComponent<engine::render::Animator>();
    rb = object().getComponent<engine::Body>();
    parAnimName_ = engine::Name(parAnim);
    startSwitches();
    currentPointIndex = 0;
    isPath = true;
    LateralPath chosen = chooseLateralPath(typePath, pathPoints);
    // A span owns nothing, so the chosen points must stay in place while the enemy flies.
    path_ = chosen.points;
    speedCurrent = chosen.cruiseSpeed;
    otherPath = chosen.inOrder;
    beginShots();
}

// secondType counts only if the kind has a second routine; otherwise the roll runs, and a kind
// with neither starts nothing.
void LateralEnemy::beginShots() {
    if (secondType && kind_->second)
        startRoutine(kind_->secondName);
    else if (kind_->roll)
        startRoutine(kind_->rollName);
}

void LateralEnemy::lookUpShip() {
    player = squadron::findShip(world());
}

void LateralEnemy::frameStep(float dt) {
    lookUpShip();
    if (isPath) steer(dt);
    holdRotation();
}

void LateralEnemy::holdRotation() {
    switch (kind_->rotation) {
        case LateralRotation::LeftAlone:
            return;
        case LateralRotation::Upright:
            if (isPath) transform().setRotation(0);
            return;
        case LateralRotation::FacesWhileAttacking:
            if (isPath) transform().setRotation(0);
            // Overrides the upright angle just set, so facing wins during an attack.
            if (canAttak && squadron::canAttack(player.get())) squadron::faceToward(transform(), *player);
            return;
        case LateralRotation::UprightUnlessShot:
            return;  // the timer members hold it in their physics step
    }
}

void LateralEnemy::steer(float dt) {
    if (path_.empty()) return;  // refused at load; a path always has a point
    engine::Vec2 target = path_[static_cast<std::size_t>(currentPointIndex)];
    engine::Vec3 at = transform().position();
    engine::Body* body = rb.get();
    // Barely a move under physics; read back next step, it carries the heading.
    if (body) body->velocity = seekVelocity(at.xy(), body->velocity, target, speed, seekStrength) * dt;
    transform().setPosition(engine::moveTowards(at, engine::Vec3{target, 0}, speed * dt));
    // Measured after the move, so a point reached in this step counts at once. The design speed
    // lasts until the first arrival; with four points in order the index runs 0, 1, 2, 3, 0.
    if (engine::distance(transform().position().xy(), target) < pointsPathRange) {
        speed = speedCurrent;
        int n = static_cast<int>(path_.size());
        if (otherPath)
            currentPointIndex = currentPointIndex + 1 == n ? 0 : currentPointIndex + 1;
        else
            currentPointIndex = engine::random().range(0, n - 1);
    }
}

}  // namespace game
