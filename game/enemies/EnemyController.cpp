// The enemy's kind, its life bonus and start velocity, and the boss bar it feeds.
#include "game/enemies/EnemyController.h"

#include <cmath>
#include <map>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ShipHealth.h"

namespace game {
namespace {

using Kind = EnemyController::Kind;

// Weight of the square-root bonus in `LifeAmount`.
constexpr float kRootBonusFactor = 0.2f;

// Null when there is no bar, so callers test it before use.
HealthBarMiniBossManager* bar() {
    return HealthBarMiniBossManager::healthBarMiniBossManager.get();
}

}  // namespace

// Matches the exact spelling, capitals included; anything not listed, the empty string too, gives
// Unknown.
Kind EnemyController::kindOf(const std::string& type) {
    static const std::map<std::string, Kind, std::less<>> kinds{
        {"target", Kind::Target},
        {"enemyAttack", Kind::Attack},
        {"enemyVertical", Kind::Vertical},
        {"enemyPath", Kind::Path},
        {"enemyFormation", Kind::Formation},
        {"enemyHarras", Kind::Harras},
        {"enemyZigZag", Kind::ZigZag},
        {"enemyAsteroid", Kind::Asteroid},
        {"enemyHorizontalRight", Kind::HorizontalRight},
        {"enemyHorizontalLeft", Kind::HorizontalLeft},
        {"enemyTire", Kind::Tire},
        {"enemyMeteor", Kind::Meteor},
        {"enemyGalaga", Kind::Galaga},
        {"enemyGalaga_3", Kind::Galaga_3},
        {"enemyRandom", Kind::Random},
        {"enemyBoss", Kind::Boss},
        {"enemySnakeBoss", Kind::SnakeBoss},
    };
    auto it = kinds.find(type);
    return it == kinds.end() ? Kind::Unknown : it->second;
}

void EnemyController::describe(engine::Describe<EnemyController>& d) {
    using E = EnemyController;
    d.field("pointExplo", &E::pointExplo)
        .field("shieldEnemy", &E::shieldEnemy)
        .field("sizeHit", &E::sizeHit)
        .field("sizeExplosion", &E::sizeExplosion)
        .field("speedEnemy", &E::speedEnemy)
        .field("life", &E::life)
        .field("type", &E::type)
        .field("isSnakeBoss", &E::isSnakeBoss)
        .field("isSnakeMiniBoss", &E::isSnakeMiniBoss)
        .field("isSnakeMicroBoss", &E::isSnakeMicroBoss)
        .field("isSnakeNanoBoss", &E::isSnakeNanoBoss);
    // An empty result means the type is known; otherwise the text names the bad one.
    d.check([](const E& e) -> std::string {
        return kindOf(e.type) == Kind::Unknown ? "unknown enemy type \"" + e.type + "\"" : "";
    });
}

void EnemyController::onCreate() {
    // Set already here so that the kind is right for anything that asks before `start`.
    kind_ = kindOf(type);
}

// Meteor is not among these, though `start` launches it just like Asteroid and Tire.
bool EnemyController::ordinary() const {
    switch (kind_) {
        case Kind::Attack:
        case Kind::Vertical:
        case Kind::Path:
        case Kind::Formation:
        case Kind::Harras:
        case Kind::ZigZag:
        case Kind::Asteroid:
        case Kind::HorizontalRight:
        case Kind::HorizontalLeft:
        case Kind::Tire:
            return true;
        default:
            return false;
    }
}

bool EnemyController::feedsBar() const {
    // Of the snake heads, only one flagged isSnakeBoss has the bar.
    return kind_ == Kind::Random || kind_ == Kind::Boss || (kind_ == Kind::SnakeBoss && isSnakeBoss);
}

void EnemyController::start() {
    kind_ = kindOf(type);  // a creator may have set it after instantiation
    if (kind_ == Kind::Unknown)
        engine::log::warning(object().path() + ": unknown enemy type \"" + type + "\"");
    switchs = true;
    // Must come before the bar is filled below, which takes the raised life as its maximum.
    if (kind_ != Kind::Target) LifeAmount();

    if (auto* body = object().getComponent<engine::Body>()) {
        switch (kind_) {
            case Kind::Vertical:
                body->velocity = engine::Vec2{0, -1} * speedEnemy;
                break;
            case Kind::HorizontalLeft:
                body->velocity = engine::Vec2{-1, 0} * speedEnemy;
                break;
            case Kind::HorizontalRight:
                body->velocity = engine::Vec2{1, 0} * speedEnemy;
                break;
            case Kind::Meteor:
            case Kind::Asteroid:
            case Kind::Tire:
                // These fly the way they were turned when placed, so their rotation has to be set
                // before `start`.
                body->velocity = transform().up() * speedEnemy;
                break;
            case Kind::Attack:
            case Kind::Path:
            case Kind::Formation:
            case Kind::Harras:
            case Kind::ZigZag:
            case Kind::Random:
            case Kind::Boss:
            case Kind::SnakeBoss:
                // Starts at rest, dropping any velocity the body already had; speedEnemy plays no
                // part for these kinds.
                body->velocity = {};
                break;
            case Kind::Target:
            case Kind::Galaga:
            case Kind::Galaga_3:
            case Kind::Unknown:
                // The body keeps whatever velocity it has.
                break;
        }
    }

    if (feedsBar()) {
        if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->ActivebarMiniBoss(true);
        // Current and maximum are set together, so the bar starts full.
        if (HealthBarMiniBossManager* b = bar()) b->maxHealthMiniBoss = b->currentHealthMiniBoss = life;
        displayLife = true;
    }
}

// Adds to life rather than setting it, so a second call would add the bonus twice. L is the
// world's level and C the challenge count. Snake heads and Random get a share of L * C, Boss gets
// such a share plus the root bonus, and the other kinds get the root bonus alone.
void EnemyController::LifeAmount() {
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    // Without a manager C is 0, which makes every bonus below zero.
    int L = m ? m->levelWorld : 1;
    int C = m ? m->challengeWorld : 0;
    if (kind_ == Kind::SnakeBoss) {
        // The first flag set wins, and a snake head with none gets no bonus.
        int d = isSnakeBoss ? 2 : isSnakeMiniBoss ? 4 : isSnakeMicroBoss ? 6 : isSnakeNanoBoss ? 8 : 0;
        // Whole-number division drops the remainder: L = 3 and C = 5 give a mini snake 15 / 4 = 3.
        if (d != 0) life += static_cast<float>(L * C / d);
    }
    // With L = 4 and C = 9, a Boss gains 36 / 2 = 18 here and 2 * 3 * 0.2 = 1.2 below, 19.2 in
    // all.
    if (kind_ == Kind::Random || kind_ == Kind::Boss) life += static_cast<float>(L * C / 2);
    if (kind_ != Kind::SnakeBoss && kind_ != Kind::Random)
        life += std::sqrt(static_cast<float>(L)) * std::sqrt(static_cast<float>(C)) * kRootBonusFactor;
}

void EnemyController::frameStep(float) {
    // Random copies its life regardless of displayLife; the other two wait until `start` has set
    // it.
    bool copies = kind_ == Kind::Random ||
                  (displayLife && (kind_ == Kind::Boss || (kind_ == Kind::SnakeBoss && isSnakeBoss)));
    if (!copies) return;
    // Life is the value that counts: this overwrites the bar's current health each frame,
    // including what `lowerBar` did to it.
    if (HealthBarMiniBossManager* b = bar()) b->currentHealthMiniBoss = life;
}

// Touches only the bar, never life, so the caller has to lower life itself.
void EnemyController::lowerBar(float amount) {
    if (!feedsBar()) return;
    if (HealthBarMiniBossManager* b = bar()) b->DecreaseHealthMiniBoss(amount);
}

}  // namespace game
