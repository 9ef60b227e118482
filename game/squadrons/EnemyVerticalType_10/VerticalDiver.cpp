/*
 * Moves the vertical divers and decides when they may attack. Each frame refreshes the view corner
 * and the ship, flies, turns the diver if an attack is on, and starts the next attack if `change`
 * is up. The attack routines read the same ship and corner through gate(), and steer the movement
 * only through IsPath and canAttak.
 */
#include "game/squadrons/EnemyVerticalType_10/VerticalDiver.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/squadrons/IndexedPoints.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void VerticalDiver::fly(float step) {
    if (!IsPath) return;
    // The step must come before the rotation is reset, because its direction is the turn left by
    // the last facing. At speed 4 a step of 0.02 s covers 0.08 units.
    transform().translate(-transform().up() * (speed * step));
    transform().setRotation(0);
}

void VerticalDiver::physicsStep(float step) {
    if (traits_.fliesInPhysicsSteps) fly(step);
}

void VerticalDiver::frameStep(float dt) {
    max = engine::render::mainView(world()).viewportToWorld({1, 1});
    player = squadron::findShip(world());
    // The opposite test to the one in physicsStep, so a diver is never moved by both.
    if (!traits_.fliesInPhysicsSteps) fly(dt);
    // Facing only while it is still above the ship: once past it the diver flies straight on.
    float y = transform().position().y;
    if (canAttak && squadron::canAttack(player.get()) && y > player->transform().position().y && y < max.y)
        squadron::faceToward(transform(), *player);
    if (traits_.next && change) {
        // Lowered before the start, so one raise starts one run.
        change = false;
        startRoutine(traits_.next);
    }
    if (traits_.leavesBelowView) squadron::removeBelowView(*this, kRemovalBelow);
}

bool VerticalDiver::gate(bool acrossTheView) {
    int chance = engine::random().range(traits_.chanceLow, traits_.chanceHigh);
    if (!squadron::attackRoll(player.get(), static_cast<float>(chance))) return false;
    engine::Vec3 p = transform().position();
    // Reading the ship here relies on the roll having refused a missing one. With the ship at y -3
    // and the top at 5, a diver at 2 passes, while one at -3 or 5 does not.
    if (!(p.y > player->transform().position().y && p.y < max.y)) return false;
    if (!acrossTheView) return true;
    engine::render::CameraView view = engine::render::mainView(world());
    return p.x > view.viewportToWorld({0, 0}).x && p.x < view.viewportToWorld({1, 0}).x;
}

std::string VerticalDiver::checkPoints(const char* suffix, bool indexed) const {
    std::string field = std::string("pointSpawn_") + suffix;
    if (!indexed) return squadron::checkObjects(pointSpawn, field, false);
    return squadron::checkIndexedPoints(pointSpawn, field, numBullet, "numBullet");
}

int VerticalDiver::shotsPerPass() const {
    // With numBullet 6 and four points this gives 4.
    return std::min(numBullet, static_cast<int>(pointSpawn.size()));
}

void VerticalDiver::volley(EnemyBulletKind bullet) const {
    for (const auto& point : pointSpawn) {
        if (!point) continue;
        squadron::muzzleFlash(*point, {0.8f, 0.8f, 0.8f});
        Placement at = Placement::at(*point);
        at.scale = engine::Vec3{0.5f, 0.5f, 0.5f};
        squadron::fireAlong(bullet, at, point->transform().up());
    }
}

engine::WaitSeconds VerticalDiver::coolDown() {
    return engine::seconds(engine::random().range(2.5f, 3.5f));
}

}  // namespace game
