#pragma once
// The ship's health and its respawn delay, and the two health bars of the HUD: the ship's and the one of the
// current mini-boss, boss or boss snake. Each is a singleton of its scene.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

// The ship's health, kept within 0..100, and its bar.
class IVA_Player : public engine::Component {
public:
    static inline engine::Ref<IVA_Player> ivaPlayer;

    float maxHealthPlayer = 100;
    float currentHealthPlayer = 0;
    engine::Ref<engine::ui::Image> healthBarPlayer;

    static void describe(engine::Describe<IVA_Player>& d);
    void onCreate() override { ivaPlayer = this; }
    void start() override;
    void frameStep(float dt) override;

    // A decrease may leave the health below 0 until the next frame; callers test "0 or less".
    void DecreaseHealthPlayer(float decrease);
    void IncreaseHealtPlayer(float increase);
    void SetHealthBarPlayer(float myHealthPlayer);

private:
    void showHealth();
};

// The three-second delay between a death with spare ships and the respawn.
class OnOffPlayer : public engine::Component {
public:
    static inline engine::Ref<OnOffPlayer> onOff;
    static constexpr float kRespawnDelay = 3;

    bool activeTimer = false;
    bool enablePlayer = false;
    float time = kRespawnDelay;

    void onCreate() override;
    void start() override { enablePlayer = true; }
    void frameStep(float dt) override;
};

// The ship's bar object.
class BarPlayer : public engine::Component {
public:
    static inline engine::Ref<BarPlayer> barPlayer;
    void onCreate() override { barPlayer = this; }
    void start() override;
    void EnableBarPlayer();
    void DisableBarPlayer();
};

// The boss bar object.
class BarMiniBoss : public engine::Component {
public:
    static inline engine::Ref<BarMiniBoss> barMiniBoss;
    void onCreate() override { barMiniBoss = this; }
    void start() override;
    void EnableBarMiniBoss();
    void DisableBarMiniBoss();
};

// The value of the boss bar.
class HealthBarMiniBossManager : public engine::Component {
public:
    static inline engine::Ref<HealthBarMiniBossManager> healthBarMiniBossManager;

    float maxHealthMiniBoss = 0;
    float currentHealthMiniBoss = 0;
    engine::Ref<engine::ui::Image> healthBarMiniBoss;

    static void describe(engine::Describe<HealthBarMiniBossManager>& d);
    void onCreate() override { healthBarMiniBossManager = this; }
    void frameStep(float dt) override;

    void DecreaseHealthMiniBoss(float decrease);
    void SetHealthBarMiniBoss(float fill);
};

}  // namespace game
