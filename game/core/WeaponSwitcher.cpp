/*
 * Swaps the ship's shot template, first for the default index at start and then on each call of
 * SwitchWeapon. A switch that cannot be made leaves the current shot in place.
 */
#include "game/core/WeaponSwitcher.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/Player_Script.h"

namespace game {

void WeaponSwitcher::describe(engine::Describe<WeaponSwitcher>& d) {
    d.field("defaultWeaponNumber", &WeaponSwitcher::defaultWeaponNumber)
        .field("weaponPref", &WeaponSwitcher::weaponPref)
        .method("SwitchWeapon", &WeaponSwitcher::SwitchWeapon);
}

void WeaponSwitcher::onCreate() {
    engine::Object* ship = world().findWithTag("Player");
    // The ship must exist with its tag before this runs, because the lookup is not repeated.
    playerScript = ship ? ship->getComponent<Player_Script>() : nullptr;
}

void WeaponSwitcher::start() {
    SwitchWeapon(defaultWeaponNumber);
}

void WeaponSwitcher::SwitchWeapon(int weaponIndex) {
    Player_Script* ship = playerScript.get();
    if (!ship) {
        engine::log::warning("WEAPONSWITCHER SwitchWeapon Failed: PlayerScript non found");
        return;
    }
    // An empty list stands for one that was never set.
    if (weaponPref.empty()) {
        engine::log::warning("WEAPONSWITCHER SwitchWeapon Failed: WeaponPref non found");
        return;
    }
    // An index outside the list is ignored without a warning, as is an empty slot below; with
    // three templates, 0 to 2 pass.
    if (weaponIndex < 0 || weaponIndex >= static_cast<int>(weaponPref.size())) return;
    const engine::TemplateRef& t = weaponPref[static_cast<std::size_t>(weaponIndex)];
    if (t) ship->shot = t;
}

}  // namespace game
