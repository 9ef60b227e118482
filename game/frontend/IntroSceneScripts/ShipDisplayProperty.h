#pragma once
// The stat texts of the ship the carousel shows: role, shield, speed, laser, missile, side-kicks, name and
// price.

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ShipDisplayProperty : public engine::Component {
public:
    struct Stats {
        std::string_view power, shield, speed, laser, missile, sidekick, shipName, costShip;
    };
    static const std::array<Stats, 9> kStats;

    engine::Ref<engine::ui::Label> power, shield, speed, laser, missile, sidekick, shipName, costShip;

    static void describe(engine::Describe<ShipDisplayProperty>& d);
    void frameStep(float dt) override;
    // Writes the row of this carousel index; an index outside the table leaves the labels as they are.
    void show(int index);
};

}  // namespace game
