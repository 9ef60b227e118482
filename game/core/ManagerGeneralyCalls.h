#pragma once
// The UI canvas's way to the scene's mission manager. A canvas template's buttons can only name objects of
// their own file, so they call this component on the canvas, which passes each call to
// ManagerGeneraly::instance.

#include <string>

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ManagerGeneralyCalls : public engine::Component {
public:
    static void describe(engine::Describe<ManagerGeneralyCalls>& d);

    void MissionDisplay(const std::string& p);
    void StartGameScene();
    void ShopEquipment(const std::string& type);
    void ConfirmShop();
    void ClosePanelPopUpStore_NoShop();
    void EndMissionPanel();
    void AdsEndMission();
    void EndWorldPanel();
    void End_World_Panel_For_Game_Over();
    void BackScene(const std::string& scene);
};

}  // namespace game
