/*
 * Moves an anchor point in two independent parts: the `MovePoint` routine sets a sideways speed
 * and a drift, and `frameStep` applies whatever they currently hold on each running frame. Both
 * start at zero, so the point rests for the first second, until the routine makes its first draw.
 */
#include "game/enemies/AI/ZigZagPointFormation.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/enemies/AI/Weave.h"

namespace game {

void ZigZagPointFormation::describe(engine::Describe<ZigZagPointFormation>& d) {
    using Z = ZigZagPointFormation;
    d.field("TotalChange", &Z::TotalChange)
        .field("ChangeInPosition", &Z::ChangeInPosition)
        .field("RangeChangeInPos", &Z::RangeChangeInPos)
        .field("posY", &Z::posY);
    d.routine("MovePoint", &Z::MovePoint);
}

void ZigZagPointFormation::start() {
    startRoutine("MovePoint");
    // The centre of the weave is taken once, so a later move of the point doesn't shift it.
    OrgPosition = transform().position().x;
}

void ZigZagPointFormation::frameStep(float dt) {
    // Its steps are per frame; while the game stands still the point must stay where it is.
    if (dt <= 0) return;
    engine::Vec3 p = transform().position();
    p.x = weave::step(p.x, OrgPosition, TotalChange, MoveLeft,
                      0.2f * ChangeInPosition * engine::Time::kPhysicsStep);
    // At 60 frames a second, a drift of 0.006 sinks the point 0.36 units a second.
    p.y -= posY;
    transform().setPosition(p);
}

engine::Routine ZigZagPointFormation::MovePoint() {
    auto& rnd = engine::random();
    auto s = [this] { return weave::side(transform().position().x); };
    // Each call draws a new sideways speed; the second step skips it and keeps the first step's.
    auto speed = [&] { ChangeInPosition = rnd.range(RangeChangeInPos.x, RangeChangeInPos.y); };
    auto rest = [&rnd] { return engine::seconds(rnd.range(1.2f, 2.4f)); };
    co_await engine::seconds(1);
    for (;;) {
        speed();
        posY = 0.006f;
        co_await rest();
        posY = s() * static_cast<float>(weave::below(1, 6)) * 0.003f;
        co_await rest();
        speed();
        posY = 0;
        co_await rest();
        speed();
        posY = s() * 0.003f;
        co_await rest();
        speed();
        posY = 0;
        co_await rest();
    }
}

}  // namespace game
