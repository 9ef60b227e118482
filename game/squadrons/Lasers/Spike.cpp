/*
 * Waits each frame for the spike to come down to the start line, then hands over to a routine that
 * restarts itself until the stop line.
 */
#include "game/squadrons/Lasers/Spike.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {
namespace {

// For a view from y -5 to 5, a share of 0.85 gives 3.5 and 0.1 gives -4.
float viewHeight(engine::World& w, float share) {
    return engine::render::mainView(w).viewportToWorld({0, share}).y;
}

}  // namespace

void Spike::describe(engine::Describe<Spike>& d) {
    d.field("laser", &Spike::laser).routine("ActiveLaser", &Spike::ActiveLaser);
    d.check([](const Spike& s) -> std::string { return s.laser ? "" : "laser must name the spike's laser"; });
}

void Spike::onCreate() {
    switchLaser(false);
    activeLaserOn = false;
}

void Spike::switchLaser(bool on) {
    if (engine::Object* l = laser.get()) l->setActive(on);
}

void Spike::frameStep(float) {
    if (activeLaserOn || transform().position().y > viewHeight(world(), kStartLine)) return;
    startRoutine("ActiveLaser");
    activeLaserOn = true;
}

engine::Routine Spike::ActiveLaser() {
    auto& rnd = engine::random();
    switchLaser(true);
    co_await engine::seconds(rnd.range(3.0f, 4.5f));
    switchLaser(false);
    co_await engine::seconds(rnd.range(2.0f, 3.0f));
    // The height is tested only here, so a lit laser burns out its time even below the line.
    if (transform().position().y >= viewHeight(world(), kStopLine)) startRoutine("ActiveLaser");
}

}  // namespace game
