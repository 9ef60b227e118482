/*
 * Chooses a drifter's behaviour once and then moves it every frame. start() draws dive or drift,
 * sets isAttack or isTack for frameStep to read, and launches the matching routine, Shots or
 * ShotsMulti. While drifting, drift_ sets and clears isShotsMulti, which is the cue ShotsMulti
 * waits for. Both routines take what they fire from pattern(), and checkParts() uses the same
 * lookup to demand only the parts that pattern needs.
 */
#include "game/squadrons/EnemyVerticalFormation/VerticalDrifter.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/render/animator.h"
#include "game/squadrons/IndexedPoints.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

// Needs an exact text and the right kind: "Enemy_8" gives its pattern to the plain drifter but
// None to the formation one, and "Enemy_5" the reverse. It is looked up on each call, so a changed
// typeEnemy counts from the next call.
VerticalDrifter::Pattern VerticalDrifter::pattern() const {
    struct Text {
        const char* text;
        Pattern pattern;
        bool plain, formation;  // the kinds it belongs to
    };
    static constexpr Text kTexts[] = {
        {"Enemy_5", Pattern::Enemy_5, false, true},   {"Enemy_8", Pattern::Enemy_8, true, false},
        {"Enemy_9", Pattern::Enemy_9, true, true},    {"Enemy_11", Pattern::Enemy_11, true, true},
        {"Enemy_15", Pattern::Enemy_15, true, true},  {"Enemy_25", Pattern::Enemy_25, true, true},
        {"Enemy_36", Pattern::Enemy_36, false, true}, {"Enemy_U", Pattern::Enemy_U, false, true},
    };
    for (const Text& t : kTexts)
        if (typeEnemy == t.text && (formation_ ? t.formation : t.plain)) return t.pattern;
    return Pattern::None;
}

template <class T>
void VerticalDrifter::describeDrifter(engine::Describe<T>& d) {
    using V = VerticalDrifter;
    d.field("canAttack", &V::canAttack)
        .field("pointSpawn", &V::pointSpawn)
        .field("spawnPoints", &V::spawnPoints)
        .field("numberBullet", &V::numberBullet)
        .field("numBulMulti", &V::numBulMulti)
        .field("typeEnemy", &V::typeEnemy);
    d.routine("Shots", &V::Shots).routine("ShotsMulti", &V::ShotsMulti);
    d.check([](const T& t) { return t.checkParts(); });
}

void EnemyVertical::describe(engine::Describe<EnemyVertical>& d) {
    describeDrifter(d);
}

void EnemyVerticalFormation::describe(engine::Describe<EnemyVerticalFormation>& d) {
    describeDrifter(d);
}

// What the enemy's own pattern reads; a text that fires nothing needs nothing.
std::string VerticalDrifter::checkParts() const {
    if (!object().getComponent<engine::Body>()) return "a drifter needs a Body for its fall";
    Pattern p = pattern();
    // These groups mirror the switches in Shots and ShotsMulti; a pattern moved to another muzzle
    // or given a shot bool must change here too.
    bool spreads = p == Pattern::Enemy_11 || p == Pattern::Enemy_36;
    bool animated = spreads || p == Pattern::Enemy_9 || p == Pattern::Enemy_15;
    if (spreads) {
        if (auto e = squadron::checkIndexedPoints(spawnPoints, "spawnPoints", numberBullet, "numberBullet");
            !e.empty())
            return e + " for \"" + typeEnemy + "\"";
    } else if (p != Pattern::None && !pointSpawn) {
        return "pointSpawn must name the muzzle point of \"" + typeEnemy + "\"";
    }
    if (animated && !object().getComponent<engine::render::Animator>())
        return "\"" + typeEnemy + "\" needs an Animator on its object for its shot bool";
    return {};
}

void VerticalDrifter::onCreate() {
    isAttack = false;
    isTack = false;
    isShotsMulti = false;
}

void VerticalDrifter::start() {
    auto& rnd = engine::random();
    anim = object().getComponent<engine::render::Animator>();
    _rb = object().getComponent<engine::Body>();
    speedAttack = 5;
    selectType = rnd.range(0, 1);
    // ShotsMulti rolls again by itself. With canAttack 50, a plain drifter that drew 1 passes that
    // roll half the time, while a formation one must pass both, about one in four.
    if (selectType == 1) {
        // A formation drifter that misses this roll only falls, for its whole life.
        if (!formation_ || squadron::roll(static_cast<float>(canAttack))) {
            isTack = true;
            startRoutine("ShotsMulti");
        }
    } else {
        // A miss cancels only the dive; Shots starts either way and makes its own roll each round.
        if (squadron::roll(static_cast<float>(canAttack))) isAttack = true;
        timeAttack = rnd.range(2.0f, 4.0f);
        startRoutine("Shots");
    }
    // The drift picks its side from this x in every frame, so it must stay the starting place and
    // not follow the enemy.
    startPosition = transform().position();
}

void VerticalDrifter::frameStep(float dt) {
    // Stops just below zero: from 0.01 a step of 0.02 leaves -0.01, and the dive condition then
    // stays true.
    if (timeAttack >= 0) timeAttack -= dt;
    if (timeAttack <= 0 && isAttack) dive();
    if (isTack)
        drift_.step(*this, _rb.get(), squadron::findShip(world()), startPosition.x, dt, &isShotsMulti);
    squadron::removeBelowView(*this, kRemovalBelow);
}

// Called every frame once the timer has run out, so the speed follows the ship: speedAttack
// downward while there is one, the fallback when it is gone, and the dive again if it returns.
void VerticalDrifter::dive() {
    engine::Body* body = _rb.get();
    if (squadron::findShip(world())) {
        if (body) body->velocity = engine::Vec2{0, -1} * speedAttack;
        return;
    }
    if (body) body->velocity = VerticalDrift::kFallback;
    transform().setRotation(0);
}

}  // namespace game
