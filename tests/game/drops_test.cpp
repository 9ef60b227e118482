// The drop generator with a seeded random source: the odds of each power-up and of coins, the rare kinds
// held back until the score passes 5000, no kind twice in a row, and the coin showers of the big enemies.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/ManagerGeneraly.h"
#include "game/enemies/EnemyGameManager.h"
#include "tests/game/combat_fixture.h"

namespace {

using game::EnemyGameManager;

class Drops : public test::CombatTest {
protected:
    static constexpr int kDraws = 40000;

    void SetUp() override {
        enterCombat();
        engine::random().reseed(7);
        // Bare stand-ins, "Drop_1".."Drop_8", so many draws stay cheap; entry 0 is never made.
        auto& entries = drops().PowerUp;
        entries.assign(9, engine::TemplateRef{});
        for (int i = 1; i <= 8; ++i) {
            std::string name = "Drop_" + std::to_string(i);
            h.world().content().addTemplate(name, R"({"name": ")" + name + R"("})");
            entries[static_cast<std::size_t>(i)] = h.world().findTemplate(name);
        }
        spot_ = &h.make("Spot").transform();
    }
    EnemyGameManager& drops() { return *EnemyGameManager::singleton; }

    // One drop: the entry made (0 for none) and the coins switched on; both put away again.
    struct Drop {
        int entry = 0;
        int coins = 0;
    };
    template <class Call>
    Drop drop(Call call) {
        int before = static_cast<int>(h.world().objects().size());
        call(drops(), *spot_);
        Drop d;
        const auto& all = h.world().objects();
        for (std::size_t i = static_cast<std::size_t>(before); i < all.size(); ++i) {
            if (!all[i]) continue;
            const std::string& n = all[i]->name().str();
            if (n.rfind("Drop_", 0) == 0) {
                d.entry = std::stoi(n.substr(5));
                h.world().destroy(*all[i]);
            }
        }
        for (const auto& c : pool().istanzePrefabPowerUp_Coins)
            if (c && c->activeSelf()) {
                ++d.coins;
                c->setActive(false);
            }
        if (++calls_ % 500 == 0) h.frames(1);  // lets the destroyed stand-ins go
        return d;
    }
    // Many ordinary drops at a mission score: how often each entry came, and the coins.
    struct Tally {
        std::array<int, 9> entries{};
        int coins = 0, repeats = 0, noDrop = 0;
    };
    template <class Call>
    Tally tally(int score, Call call) {
        manager().score = score;
        Tally t;
        int last = 0;
        for (int i = 0; i < kDraws; ++i) {
            Drop d = drop(call);
            ++t.entries[static_cast<std::size_t>(d.entry)];
            t.coins += d.coins;
            if (d.entry == 0 && d.coins == 0) ++t.noDrop;
            if (d.entry != 0) {
                if (d.entry == last) ++t.repeats;
                last = d.entry;
            }
        }
        return t;
    }

    static void ordinary(EnemyGameManager& g, const engine::Transform& at) { g.PowerUpGenerate(at); }
    static void bigEnemyHit(EnemyGameManager& g, const engine::Transform& at) {
        g.PowerUpGenerateEnemyRandom(at);
    }

private:
    engine::Transform* spot_ = nullptr;
    int calls_ = 0;
};

TEST_F(Drops, TheRareKindsWaitForAScoreAbove5000) {
    struct Case {
        int score;
        bool rareAllowed;
    };
    for (Case c : {Case{0, false}, Case{5000, false}, Case{5001, true}}) {
        SCOPED_TRACE(c.score);
        Tally t = tally(c.score, ordinary);
        // Entries 1, 2, 3 (and 4) come at most at 1 % of the draws and 7 at most at 0.4 %: less, as a draw of
        // the kind handed out last gives coins instead.
        auto between = [&](int entry, double low, double high) {
            EXPECT_GT(t.entries[static_cast<std::size_t>(entry)], kDraws * low) << entry;
            EXPECT_LT(t.entries[static_cast<std::size_t>(entry)], kDraws * high) << entry;
        };
        for (int common : {1, 2, 3})
            between(common, 0.005, 0.0105);
        between(7, 0.0025, 0.0045);
        if (c.rareAllowed) {
            between(4, 0.005, 0.0105);
            for (int rare : {5, 6, 8}) {
                EXPECT_GT(t.entries[rare], 0) << rare;
                EXPECT_LT(t.entries[rare], kDraws * 0.003) << rare;
            }
        } else {
            for (int rare : {4, 5, 6, 8})
                EXPECT_EQ(t.entries[rare], 0) << rare;
        }
        EXPECT_EQ(t.repeats, 0) << "the same kind never twice in a row";
        // Without a power-up, no coin or one, about half and half.
        int noPowerUp = t.entries[0];
        EXPECT_NEAR(t.coins, noPowerUp / 2.0, noPowerUp * 0.03);
        EXPECT_NEAR(t.noDrop, noPowerUp / 2.0, noPowerUp * 0.03);
    }
}

TEST_F(Drops, ABulletHitOnABigEnemyGivesACoinOrItsPowerUpOnlyNowAndThen) {
    manager().score = 6000;
    // A draw that gave a kind is seen in the memory of the last kind, which it always changes.
    int drawn = 0, made = 0, coins = 0;
    for (int i = 0; i < kDraws; ++i) {
        int last = drops().lastDrawn();
        Drop d = drop(bigEnemyHit);
        bool gotKind = drops().lastDrawn() != last;
        drawn += gotKind;
        made += d.entry != 0;
        coins += d.coins;
        if (d.entry != 0) {
            EXPECT_TRUE(gotKind);
        }
        if (d.coins != 0) {
            EXPECT_FALSE(gotKind) << "a coin only when no kind came up";
        }
        ASSERT_LE(d.coins, 1);
    }
    // A coin in 2 of 12 hits without a kind, the power-up in 4 of 12 hits with one.
    EXPECT_NEAR(coins, (kDraws - drawn) * 2.0 / 12, (kDraws - drawn) * 0.01);
    EXPECT_NEAR(made, drawn * 4.0 / 12, drawn * 0.05);
    EXPECT_GT(drawn, kDraws * 0.03);
}

TEST_F(Drops, TheLastKindIsRememberedAcrossEveryKindOfDrop) {
    // A big enemy's hit draws a kind even when it makes nothing: the next ordinary drop cannot repeat it.
    manager().score = 6000;
    for (int i = 0; i < kDraws / 4; ++i) {
        drop(bigEnemyHit);
        int remembered = drops().lastDrawn();
        if (remembered == 0) continue;
        Drop next = drop(ordinary);
        EXPECT_NE(next.entry, remembered);
        if (next.entry == remembered) break;
    }
}

TEST_F(Drops, BigEnemiesShowerCoins) {
    struct Case {
        const char* what;
        void (EnemyGameManager::*call)(const engine::Transform&);
        int coins;
    };
    for (Case c : {Case{"mini-boss", &EnemyGameManager::PowerUpGenerateMiniBoss, 10},
                   Case{"boss", &EnemyGameManager::PowerUpGenerateBoss, 25}}) {
        SCOPED_TRACE(c.what);
        engine::Object& at = h.make("There");
        at.transform().setPosition({1, 2, 0});
        at.transform().setRotation(30);
        (drops().*c.call)(at.transform());
        int on = 0;
        for (const auto& coin : pool().istanzePrefabPowerUp_Coins) {
            if (!coin || !coin->activeSelf()) continue;
            ++on;
            EXPECT_FLOAT_EQ(coin->transform().position().x, 1);
            EXPECT_FLOAT_EQ(coin->transform().position().y, 2);
            EXPECT_FLOAT_EQ(coin->transform().rotation(), 0);
            coin->setActive(false);
        }
        EXPECT_EQ(on, c.coins);
    }
}

}  // namespace
