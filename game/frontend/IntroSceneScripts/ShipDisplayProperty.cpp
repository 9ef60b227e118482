/*
 * Keeps a set of labels in step with the carousel by polling: each frame it takes the carousel's
 * current index and copies the matching row of a fixed text table into the labels. It holds no
 * state of its own about which ship was shown last.
 */
#include "game/frontend/IntroSceneScripts/ShipDisplayProperty.h"

#include "engine/core/describe.h"
#include "game/frontend/IntroSceneScripts/SelectionShipIntro.h"

namespace game {

// Row order must match the order of the carousel's children. The last column is only text: the
// amount charged comes from SelectionShipIntro::kPrices, so "200 K" here and 200000 there have to
// be changed together.
const std::array<ShipDisplayProperty::Stats, 9> ShipDisplayProperty::kStats{{
    {"Fighter", "100", "x 1.0", "Blue", "Torspace", "0", "TORNADO", "FREE"},
    {"Fighter", "120", "x 1.2", "Red", "Atomic", "0", "ATLANTE", "200 K"},
    {"Fighter", "130", "x 1.4", "Red", "Thunder", "0", "PEGASUS", "350 K"},
    {"Cruiser", "140", "x 1.6", "Green", "Tiger", "2", "ORION", "600 K"},
    {"Cruiser", "150", "x 1.8", "Red", "Galactic", "2", "PHOENIX", "900 K"},
    {"Cruiser", "160", "x 2.0", "Violet", "Storm", "2", "DRAGON", "1.5 M"},
    {"Bomber", "170", "x 2.2", "Red", "Arrow", "2", "SCORPIO", "2.5 M"},
    {"Bomber", "180", "x 2.4", "Blue", "Hercules", "2", "UNICORN", "3.5 M"},
    {"Flagship", "200", "x 2.6", "Yellow", "Blackhole", "4", "PERSES", "5 M"},
}};

void ShipDisplayProperty::describe(engine::Describe<ShipDisplayProperty>& d) {
    using P = ShipDisplayProperty;
    d.field("power", &P::power)
        .field("shield", &P::shield)
        .field("speed", &P::speed)
        .field("laser", &P::laser)
        .field("missile", &P::missile)
        .field("sidekick", &P::sidekick)
        .field("shipName", &P::shipName)
        .field("costShip", &P::costShip);
}

void ShipDisplayProperty::frameStep(float) {
    // Without a carousel the labels keep their last text.
    if (SelectionShipIntro* carousel = SelectionShipIntro::instance.get()) show(carousel->indexIntro);
}

void ShipDisplayProperty::show(int index) {
    if (index < 0 || index >= static_cast<int>(kStats.size())) return;
    const Stats& s = kStats[static_cast<std::size_t>(index)];
    // A label left unassigned is skipped, so a panel may show just some of the stats.
    auto set = [](engine::Ref<engine::ui::Label>& l, std::string_view text) {
        if (l) l->text = std::string(text);
    };
    set(power, s.power);
    set(shield, s.shield);
    set(speed, s.speed);
    set(laser, s.laser);
    set(missile, s.missile);
    set(sidekick, s.sidekick);
    set(shipName, s.shipName);
    set(costShip, s.costShip);
}

}  // namespace game
