/*
 * Switches one watch-ad button between its waiting and its usable look from a cooldown progress,
 * and separately takes back a press, acting through the caller's references and keeping no state.
 */
#include "game/frontend/Ads/AdButtonBar.h"

namespace game::ad_front {

bool refreshBar(const ButtonParts& p, float progress) {
    engine::ui::Button* button = p.button->get();
    if (progress > 0) {
        if (button) {
            button->setEnabled(false);
            button->interactable = false;
        }
        if (engine::ui::Label* c = p.caption->get()) c->text = "Wait....";
        if (engine::Object* o = p.bar->get()) o->setActive(true);
        // With progress 0.5 and a divisor of 1 the bar is half full.
        if (engine::ui::Image* i = p.fill->get()) i->fillAmount = progress / *p.divisor;
        return true;
    }
    if (button) {
        button->setEnabled(true);
        button->interactable = true;
    }
    if (engine::ui::Label* c = p.caption->get()) c->text = "WATCH ADS";
    if (engine::Object* o = p.bar->get()) o->setActive(false);
    return false;
}

bool giveBack(const ButtonParts& p) {
    engine::ui::Button* button = p.button->get();
    // A usable button is left alone, so a second call in a row returns false.
    if (!button || button->interactable) return false;
    button->interactable = true;
    return true;
}

}  // namespace game::ad_front
