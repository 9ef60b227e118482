#pragma once
// A harasser in a pack's formation: ordered by its pack (`timerEnd`), it lunges onto the spot where the ship
// was, pauses a moment and glides back to where the lunge began. Now and then it fires a volley of red
// circle bullets. A second order during a lunge starts a new lunge from wherever it is, and from then on
// every glide still running steers by the new ends.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyAttak : public engine::Component {
public:
    static constexpr float kShortestLunge = 0.4f, kLongestLunge = 0.9f;
    static constexpr float kPauseAtEnd = 0.05f;
    static constexpr float kReturnTime = 1;
    static constexpr float kVolleyChance = 20;  // percent
    static constexpr float kShortestRest = 2, kLongestRest = 5;

    static inline engine::Ref<EnemyAttak> instance;  // the harasser that started last

    engine::Ref<engine::Object> pointSpawn;  // the muzzle
    engine::TemplateRef bulletPref;          // not read: its bullets come from the pool
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> target;  // not read
    engine::Vec3 initialPosition;        // where the current lunge began; every return goes back there
    engine::Vec3 endPosition;            // the ship's position when the current lunge began
    bool timerEnd = false;               // the pack's order to lunge
    int numberBullet = 0;                // bullets a volley
    int attackChange = 0;                // not read

    static void describe(engine::Describe<EnemyAttak>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    engine::Routine RandomMove();
    engine::Routine ReturnMove();
    engine::Routine ShotsOne();
};

}  // namespace game
