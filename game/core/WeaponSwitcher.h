#pragma once
// Sets the ship's `shot` template from a list, by index; UI buttons can call SwitchWeapon by name.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Player_Script;

class WeaponSwitcher : public engine::Component {
public:
    int defaultWeaponNumber = 0;
    std::vector<engine::TemplateRef> weaponPref;

    static void describe(engine::Describe<WeaponSwitcher>& d);
    void onCreate() override;
    void start() override;
    void SwitchWeapon(int weaponIndex);

private:
    engine::Ref<Player_Script> playerScript;
};

}  // namespace game
