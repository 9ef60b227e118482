/*
 * Chooses and places what enemies leave behind. Ordinary deaths and bullet hits on big enemies
 * make one weighted draw in PowerUpIndex, whose result becomes either a template instance or
 * pooled coins. Mini-boss and boss deaths skip the draw and pay a fixed number of coins. The last
 * kind drawn is shared by all callers, so a draw for one enemy affects the next.
 */
#include "game/enemies/EnemyGameManager.h"

#include <array>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/PoolObject.h"

namespace game {
namespace {

// The upper end of each entry's share of the draw, and whether it waits for the score.
struct Band {
    float below;
    int entry;
    bool rare;
};
// The bounds must rise, as an entry's chance is the gap from the bound before it: 1% for entry 1,
// 0.1% for entry 5, 0.4% for entry 7. Draws from 0.047 up, about 95%, give no power-up.
constexpr std::array<Band, 8> kBands{{{0.01f, 1, false},
                                      {0.02f, 2, false},
                                      {0.03f, 3, false},
                                      {0.04f, 4, true},
                                      {0.041f, 5, true},
                                      {0.042f, 6, true},
                                      {0.046f, 7, false},
                                      {0.047f, 8, true}}};

// A bullet hit on a big enemy: a coin for draws 0..1 of 0..11 when no power-up came up, the power-up for
// draws 8..11.
constexpr int kHitDrawMax = 11;
constexpr int kHitCoinBelow = 2;
constexpr int kHitPowerUpFrom = 8;

}  // namespace

void EnemyGameManager::describe(engine::Describe<EnemyGameManager>& d) {
    d.field("PowerUp", &EnemyGameManager::PowerUp);
}

void EnemyGameManager::onCreate() {
    singleton = this;
    lastIndex = 0;
    index = 0;
}

int EnemyGameManager::PowerUpIndex() {
    float v = engine::random().value();
    index = 0;
    for (const Band& b : kBands) {
        // The first bound above v decides: 0.035 passes three bands and stops at entry 4. The
        // break comes even if that entry is refused, so a refusal gives 0 and not the next entry.
        if (v >= b.below) continue;
        ManagerGeneraly* m = ManagerGeneraly::instance.get();
        bool allowed = !b.rare || (m && m->score > kRareKindsAboveScore);
        if (allowed && b.entry != lastIndex) index = b.entry;
        break;
    }
    // A draw of 0 leaves lastIndex alone, so a kind stays barred through empty draws until another
    // kind comes up.
    if (index != 0) lastIndex = index;
    return index;
}

void EnemyGameManager::makePowerUp(int entry, engine::Vec3 at) {
    // Entry 0, a list too short for the entry and an unset template all end in no drop.
    if (entry <= 0 || entry >= static_cast<int>(PowerUp.size()) || !PowerUp[entry]) return;
    world().instantiate(PowerUp[entry], at, 0.0f);
}

void EnemyGameManager::coins(int n, engine::Vec3 at) {
    PoolObject* pool = PoolObject::instance.get();
    if (!pool) return;
    for (int i = 0; i < n; ++i) {
        engine::Object& coin = pool->GetObject_PowerUp_Coins();
        // Coins come from the pool with an old position, so each is placed before it is switched
        // on.
        coin.transform().setPosition(at);
        coin.transform().setRotation(0);
        coin.setActive(true);
    }
}

void EnemyGameManager::PowerUpGenerate(const engine::Transform& pos) {
    int i = PowerUpIndex();
    if (i != 0)
        makePowerUp(i, pos.position());
    else
        coins(engine::random().range(0, 1), pos.position());
}

void EnemyGameManager::PowerUpGenerateEnemyRandom(const engine::Transform& pos) {
    int i = PowerUpIndex();
    int a = engine::random().range(0, kHitDrawMax);
    if (i == 0 && a < kHitCoinBelow)
        coins(1, pos.position());
    else if (i != 0 && a >= kHitPowerUpFrom)
        makePowerUp(i, pos.position());
}

void EnemyGameManager::PowerUpGenerateMiniBoss(const engine::Transform& pos) {
    coins(kMiniBossCoins, pos.position());
}

void EnemyGameManager::PowerUpGenerateBoss(const engine::Transform& pos) {
    coins(kBossCoins, pos.position());
}

}  // namespace game
