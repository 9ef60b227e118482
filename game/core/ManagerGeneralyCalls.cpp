/*
 * Passes button calls from the canvas to the scene's mission manager. Each forwarder asks one
 * shared helper for the manager at the moment of the call and keeps no pointer, so nothing here
 * can go stale when the manager changes. Without a manager the press ends in a logged warning.
 * Order, repeats and argument values are left for the manager to judge.
 */
#include "game/core/ManagerGeneralyCalls.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "game/core/ManagerGeneraly.h"

namespace game {
namespace {

// Null means the warning is already logged, so a forwarder only has to skip its call. The name
// passed in serves that message alone and selects nothing.
ManagerGeneraly* manager(const char* call) {
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    if (!m) engine::log::warning(std::string("ui: no mission manager in this scene for ") + call);
    return m;
}

}  // namespace

void ManagerGeneralyCalls::describe(engine::Describe<ManagerGeneralyCalls>& d) {
    using C = ManagerGeneralyCalls;
    // A new forwarder needs its own entry in this chain as well as its declaration, since
    // registration is by explicit name and member pointer.
    d.method("MissionDisplay", &C::MissionDisplay)
        .method("StartGameScene", &C::StartGameScene)
        .method("ShopEquipment", &C::ShopEquipment)
        .method("ConfirmShop", &C::ConfirmShop)
        .method("ClosePanelPopUpStore_NoShop", &C::ClosePanelPopUpStore_NoShop)
        .method("EndMissionPanel", &C::EndMissionPanel)
        .method("AdsEndMission", &C::AdsEndMission)
        .method("EndWorldPanel", &C::EndWorldPanel)
        .method("End_World_Panel_For_Game_Over", &C::End_World_Panel_For_Game_Over)
        .method("BackScene", &C::BackScene);
}

// The string goes through unchanged; an unknown value is not caught at this level.
void ManagerGeneralyCalls::MissionDisplay(const std::string& p) {
    if (ManagerGeneraly* m = manager("MissionDisplay")) m->MissionDisplay(p);
}
void ManagerGeneralyCalls::StartGameScene() {
    if (ManagerGeneraly* m = manager("StartGameScene")) m->StartGameScene();
}
void ManagerGeneralyCalls::ShopEquipment(const std::string& type) {
    if (ManagerGeneraly* m = manager("ShopEquipment")) m->ShopEquipment(type);
}
void ManagerGeneralyCalls::ConfirmShop() {
    if (ManagerGeneraly* m = manager("ConfirmShop")) m->ConfirmShop();
}
void ManagerGeneralyCalls::ClosePanelPopUpStore_NoShop() {
    if (ManagerGeneraly* m = manager("ClosePanelPopUpStore_NoShop")) m->ClosePanelPopUpStore_NoShop();
}
void ManagerGeneralyCalls::EndMissionPanel() {
    if (ManagerGeneraly* m = manager("EndMissionPanel")) m->EndMissionPanel();
}
void ManagerGeneralyCalls::AdsEndMission() {
    if (ManagerGeneraly* m = manager("AdsEndMission")) m->AdsEndMission();
}
void ManagerGeneralyCalls::EndWorldPanel() {
    if (ManagerGeneraly* m = manager("EndWorldPanel")) m->EndWorldPanel();
}
void ManagerGeneralyCalls::End_World_Panel_For_Game_Over() {
    if (ManagerGeneraly* m = manager("End_World_Panel_For_Game_Over")) m->End_World_Panel_For_Game_Over();
}
void ManagerGeneralyCalls::BackScene(const std::string& scene) {
    if (ManagerGeneraly* m = manager("BackScene")) m->BackScene(scene);
}

}  // namespace game
