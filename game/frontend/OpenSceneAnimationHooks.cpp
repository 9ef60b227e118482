/*
 * Passes two animation events on to ManagerOpenScript, found through its instance; without one,
 * the events go no further.
 */
#include "game/frontend/OpenSceneAnimationHooks.h"

#include "engine/core/describe.h"
#include "game/frontend/ManagerOpenScript.h"

namespace game {

void PanelMenuOpen::describe(engine::Describe<PanelMenuOpen>& d) {
    d.method("PanelMenuAnim", &PanelMenuOpen::PanelMenuAnim);
}

void PanelMenuOpen::PanelMenuAnim() {
    if (ManagerOpenScript* m = ManagerOpenScript::instance.get()) m->ActiveMenuOpen();
}

void Panel_Inside_Anim::describe(engine::Describe<Panel_Inside_Anim>& d) {
    d.method("PanelInsideAnim", &Panel_Inside_Anim::PanelInsideAnim);
}

void Panel_Inside_Anim::PanelInsideAnim() {
    // The panel goes off first, and does so even when no ManagerOpenScript is there to bring in
    // the title.
    object().setActive(false);
    if (ManagerOpenScript* m = ManagerOpenScript::instance.get()) m->ActiveTitleOpen();
}

}  // namespace game
