#pragma once
// The weapon showcase of the ship on display in the hangar: a burst of bullets, the side-kick volleys of a
// ship that has them, the laser, missile salvos and the shield, two seconds apart, in an endless loop. It
// starts afresh whenever the intro asks for a reset (ManagerIntro.oN).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ShipDisplayScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> shotSpawn;      // 0..2 used
    std::vector<engine::Ref<engine::Object>> shotSiderkick;  // as many as the side-kick flags ask for
    std::vector<engine::Ref<engine::Object>> shotMissili;    // 0..2 used
    engine::TemplateRef shot, rocket, _muzzle;
    engine::Ref<engine::Object> laser, shield;
    bool two_Siderkick = false;
    bool twoDoubleSiderkick = false;  // also leaves out the missile pair
    bool fourSiderkick = false;
    bool sideOn = false;
    bool trheeMissle = false;

    static void describe(engine::Describe<ShipDisplayScript>& d);
    void onCreate() override;
    void frameStep(float dt) override;

    void OnDisplayReset();

    engine::Routine DisplayRoutine();
    engine::Routine DisplayRoutineBullet();
    engine::Routine DisplayRoutineSiderkick();
    engine::Routine DisplayRoutineLaser();
    engine::Routine DisplayRoutineMissile();
    engine::Routine DisplayRoutineShield();

    // Side-kick muzzles the flags need: 2 for a pair, 4 for two doubles, 6 for the set.
    int sidekickMuzzlesNeeded() const;

private:
    void spawn(const engine::TemplateRef& t, const engine::Ref<engine::Object>& at, float below = 0);
    void show(const engine::Ref<engine::Object>& o, bool on);
};

}  // namespace game
