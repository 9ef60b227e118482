#pragma once
// The intro's ship carousel: the nine ships of the hangar, one shown at a time, browsed with wrap-around;
// an owned ship can be chosen (the record keeps it, and "Worlds" loads), a locked one bought with coins
// through a confirmation, or a coins-low popup that leads to the coins store. Unlock flags are the record's
// own.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class SelectionShipIntro : public engine::Component {
public:
    static constexpr int kShips = 9;
    static constexpr std::array<int, kShips> kPrices{0,       200000,  350000,  600000, 900000,
                                                     1500000, 2500000, 3500000, 5000000};

    static inline engine::Ref<SelectionShipIntro> instance;
    engine::Ref<engine::Object> buttonSelect, buttonBuy;
    engine::Ref<engine::Object> PopUpShopPanel, PopUpCoinsLowPanel;
    std::vector<engine::Ref<engine::Object>> shipListIntro;
    int indexIntro = 0;
    std::vector<int> costShipIntro;
    engine::Ref<engine::Object> bk_transition;

    static void describe(engine::Describe<SelectionShipIntro>& d);
    void start() override;

    void Left();
    void Right();
    void SelectShip();
    void ShopShip();
    void ShopConfirm();
    void BuyShipPanelOpen();
    void BuyShipPanelClose();
    void PanelCoinsLowOpen();
    void PanelCoinsLowClose();
    void CheckIfShipsUnlocked();
    void InitializeShip();

    engine::Routine BkTransition();
    engine::Routine StartGame();

    // The ship at this index is owned; false for an index outside the record's flags.
    static bool owned(int index);
    int price() const;

private:
    engine::Routine InitializeWhenReady();
    void showOnly(int index);
    void step(int by);
    bool starting_ = false;  // "Worlds" is on its way
};

}  // namespace game
