#pragma once
// The scene's drop generator: a dying enemy, turret, boss or snake asks it for a drop at its own place. A
// drop is one power-up made from a template, or coins from the scene pool. The power-up kind comes from a
// weighted draw that never gives the same kind twice in a row; the rarer kinds only once the mission score
// has passed 5000.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "engine/core/transform.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyGameManager : public engine::Component {
public:
    static inline engine::Ref<EnemyGameManager> singleton;
    static constexpr int kRareKindsAboveScore = 5000;
    static constexpr int kMiniBossCoins = 10;
    static constexpr int kBossCoins = 25;

    // Entries 1 to 8 are the power-up templates; entry 0 stands for coins and is never made.
    std::vector<engine::TemplateRef> PowerUp;

    static void describe(engine::Describe<EnemyGameManager>& d);
    void onCreate() override;

    // An ordinary death: a power-up, or else no coin or one.
    void PowerUpGenerate(const engine::Transform& pos);
    // A damaging bullet hit on a mini-boss, boss or snake head.
    void PowerUpGenerateEnemyRandom(const engine::Transform& pos);
    void PowerUpGenerateMiniBoss(const engine::Transform& pos);
    void PowerUpGenerateBoss(const engine::Transform& pos);

    int lastDrawn() const { return lastIndex; }

private:
    // 0 (coins) or a power-up entry 1..8.
    int PowerUpIndex();
    void makePowerUp(int entry, engine::Vec3 at);
    void coins(int n, engine::Vec3 at);

    int lastIndex = 0;
    int index = 0;
};

}  // namespace game
