/*
 * Brings an enemy down from above, then weaves it from side to side while routines vary its motion
 * and fire its volleys. physicsStep() lowers it to the entry line and calls endEntry() once, which
 * starts the routines its flags select. Those routines write `ChangeInPosition` and `posY`, and
 * frameStep() turns both into movement. The two step methods each read the position afresh before
 * writing it, so neither undoes the other's move.
 */
#include "game/enemies/AI/ZigZag.h"

#include <string>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/AI/Weave.h"

namespace game {

namespace {

// Returns an empty string when every muzzle is set, which the load check takes as a pass.
std::string muzzlesMissing(const ZigZag& z) {
    if (z.pointSpawn_34.empty()) return "pointSpawn_34 needs the muzzle points of its volleys";
    for (const auto& p : z.pointSpawn_34)
        if (!p) return "pointSpawn_34 has an unset muzzle point";
    return {};
}

}  // namespace

void ZigZag::describe(engine::Describe<ZigZag>& d) {
    using Z = ZigZag;
    d.field("TotalChange", &Z::TotalChange)
        .field("ChangeInPosition", &Z::ChangeInPosition)
        .field("posY", &Z::posY)
        .field("isEnemyMulti_Tile", &Z::isEnemyMulti_Tile)
        .field("pointSpawn_Enemy27", &Z::pointSpawn_Enemy27)
        .field("isEnemy_27_ZigZag", &Z::isEnemy_27_ZigZag)
        .field("isEnemy_34_ZigZag", &Z::isEnemy_34_ZigZag)
        .field("pointSpawn_34", &Z::pointSpawn_34)
        .field("isEnemy_Spike_ZigZag", &Z::isEnemy_Spike_ZigZag)
        .field("miniZigZag", &Z::miniZigZag);
    d.routine("Evade", &Z::Evade)
        .routine("EvadeMini", &Z::EvadeMini)
        .routine("Evade_Multi_Tile", &Z::Evade_Multi_Tile)
        .routine("ShotsZigZag34", &Z::ShotsZigZag34)
        .routine("ShotsZigZag_27", &Z::ShotsZigZag_27)
        .routine("ShotsZigZagSpike", &Z::ShotsZigZagSpike);
    // What each pattern needs on the enemy would otherwise only fail once it fires.
    d.check([](const Z& z) -> std::string {
        const engine::Object& o = z.object();
        bool animated = o.getComponent<engine::render::Animator>() != nullptr;
        bool spins = o.getComponent<RotateObject>() != nullptr;
        if (z.isEnemy_27_ZigZag && !z.pointSpawn_Enemy27)
            return "pointSpawn_Enemy27 must be set for the rings of isEnemy_27_ZigZag";
        if (z.isEnemy_27_ZigZag && !animated) return "isEnemy_27_ZigZag needs an Animator on its object";
        // Both patterns fire from the same muzzle list, so they share these tests.
        if (z.isEnemy_34_ZigZag || z.isEnemy_Spike_ZigZag) {
            if (auto e = muzzlesMissing(z); !e.empty()) return e;
            if (!spins)
                return "the volleys of isEnemy_34_ZigZag and isEnemy_Spike_ZigZag need a RotateObject";
        }
        if (z.isEnemy_34_ZigZag && !animated) return "isEnemy_34_ZigZag needs an Animator on its object";
        return {};
    });
}

// `canActiveCoroutine` stays true for as long as the entry lasts, and `exitInvoke` until an evade
// routine has been started.
void ZigZag::onCreate() {
    canEvade = false;
    canActiveCoroutine = true;
    exitInvoke = true;
}

void ZigZag::start() {
    anim = object().getComponent<engine::render::Animator>();
    // The column the enemy starts in is the centre of the weave, which turns at this x ±
    // TotalChange.
    OrgPosition = transform().position().x;
    // A mini mover ignores the described width and draws its own.
    if (miniZigZag) TotalChange = engine::random().range(1.0f, 2.0f);
}

void ZigZag::frameStep(float dt) {
    engine::Vec3 p = transform().position();
    // ChangeInPosition is in units a second here: 2 with a frame of 0.02 s moves the enemy 0.04
    // sideways.
    p.x = weave::step(p.x, OrgPosition, TotalChange, MoveLeft, ChangeInPosition * dt);
    // The drift is per frame; while the game stands still it must not slide the enemy away.
    if (dt > 0) p.y -= posY;
    transform().setPosition(p);
}

// Asks the view on each call, so the entry and removal lines follow the camera if it moves.
float ZigZag::worldY(float viewportY) const {
    return engine::render::mainView(world()).viewportToWorld({0, viewportY}).y;
}

void ZigZag::physicsStep(float) {
    engine::Vec3 p = transform().position();
    // Taken before this step's entry drop is applied.
    if (isEnemy_27_ZigZag) startPoint = p.xy();
    float entryEnd = worldY(kEntryHeight);
    if (canActiveCoroutine && p.y > entryEnd) {
        p.y -= kEntryStep;
        transform().setPosition(p);
    }
    // Reaching the line exactly ends the entry too: held there, the enemy would never start its routines.
    if (canActiveCoroutine && p.y <= entryEnd) endEntry();
    // Tested during the entry as well as after it.
    if (p.y < worldY(0) - kRemovalBelow) world().destroy(object());
}

// Called once, because clearing `canActiveCoroutine` shuts both entry branches in physicsStep().
// One evade routine at most starts here, while the shot flags are independent, so one enemy can
// run several volleys at once.
void ZigZag::endEntry() {
    // Set before the routines start, since they sink the enemy only while this holds.
    canEvade = true;
    canActiveCoroutine = false;
    if (miniZigZag) {
        // With both miniZigZag and isEnemyMulti_Tile set, no evade routine starts and only the
        // shots run.
        if (exitInvoke && !isEnemyMulti_Tile) {
            startRoutine("EvadeMini");
            exitInvoke = false;
        }
    } else if (exitInvoke) {
        startRoutine(isEnemyMulti_Tile ? "Evade_Multi_Tile" : "Evade");
        exitInvoke = false;
    }
    if (isEnemy_34_ZigZag) startRoutine("ShotsZigZag34", ShotsZigZag34());
    if (isEnemy_27_ZigZag) startRoutine("ShotsZigZag_27", ShotsZigZag_27(kRingBullets));
    if (isEnemy_Spike_ZigZag) {
        startRoutine("ShotsZigZagSpike", ShotsZigZagSpike());
        if (auto* spin = object().getComponent<RotateObject>()) spin->setEnabled(true);
    }
}

// The first sink lies between 0.025 and 0.03 a frame (0.015 to 0.02 plus the base 0.01), and the
// push n runs from 1 to 5.
engine::Routine ZigZag::Evade() {
    return weave::evade(transform(), ChangeInPosition, posY, canEvade, {0.01f, 0.001f, 0.015f, 0.02f, 6});
}

// Starts from half the base of Evade() but grows faster, from 0.005 to 0.0075 after one round; n
// runs from 1 to 4.
engine::Routine ZigZag::EvadeMini() {
    return weave::evade(transform(), ChangeInPosition, posY, canEvade, {0.005f, 0.0025f, 0.015f, 0.025f, 5});
}

// A gentler relative of weave::evade(), with longer rests and drifts about a tenth as large at
// first. Steps B and C sink the enemy on either side of the screen; only step D can lift it.
engine::Routine ZigZag::Evade_Multi_Tile() {
    auto& rnd = engine::random();
    auto rest = [&rnd] { return engine::seconds(rnd.range(1.4f, 2.4f)); };
    auto sink = [&](float a) {  // step A
        ChangeInPosition = rnd.range(1.4f, 2.4f);
        posY = rnd.range(0.0001f, 0.0002f) + a;
    };
    float a = 0.001f;
    co_await engine::seconds(0.2f);
    if (canEvade) sink(a);
    co_await rest();
    for (;;) {
        // n is 1 or 2, so the first round's drift is 0.0011 or 0.0012.
        int n = weave::below(1, 3);  // B
        posY = a + n * 0.0001f;
        co_await rest();
        ChangeInPosition = rnd.range(1.4f, 2.4f);  // C
        posY = a + 0.0001f;
        co_await rest();
        ChangeInPosition = rnd.range(1.4f, 2.4f);  // D: low on the screen it follows its side
        engine::Vec3 p = transform().position();
        // Below 40% of the view height an enemy on the left rises and one on the right sinks;
        // higher up both sink.
        if (p.y < worldY(0.4f))
            posY = weave::side(p.x) * (rnd.range(0.0001f, 0.002f) + a);
        else
            posY = rnd.range(0.0001f, 0.0002f) + a;
        co_await rest();
        // The base has no upper limit, so the drift keeps growing: 0.002 after one round, 0.003
        // after two.
        a += 0.001f;  // E
        if (canEvade) sink(a);
        co_await rest();
    }
}

}  // namespace game
