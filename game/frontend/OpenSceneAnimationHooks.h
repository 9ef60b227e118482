#pragma once
// The animation-event hooks of the opening scene's title sequence: the inside panel's animation ends by
// switching that panel off and bringing the title in; the title's animation then starts the menu.

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class PanelMenuOpen : public engine::Component {
public:
    static void describe(engine::Describe<PanelMenuOpen>& d);
    void PanelMenuAnim();
};

class Panel_Inside_Anim : public engine::Component {
public:
    static void describe(engine::Describe<Panel_Inside_Anim>& d);
    void PanelInsideAnim();
};

}  // namespace game
