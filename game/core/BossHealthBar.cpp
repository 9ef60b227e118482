/*
 * Draws a boss's life as a text box at an object's position and a filled box in the corner. start
 * fills vita and copies target to tras; frameStep clamps vita and draws from tras, so once that
 * object is gone neither box appears.
 */
#include "game/core/BossHealthBar.h"

#include <algorithm>
#include <string>

#include "engine/core/describe.h"
#include "engine/render/camera.h"

namespace game {

void BossHealthBar::describe(engine::Describe<BossHealthBar>& d) {
    d.field("target", &BossHealthBar::target)
        .field("vitaMax", &BossHealthBar::vitaMax)
        .field("skinEnergia", &BossHealthBar::skinEnergia);
}

void BossHealthBar::start() {
    vita = vitaMax;
    tras = target;
    if (engine::Object* t = target.get()) transform().setPosition(t->transform().position());
}

void BossHealthBar::frameStep(float) {
    vita = std::clamp(vita, 0, vitaMax);
    engine::Object* at = tras.get();
    if (!at) return;
    // A quarter of the screen's width, in whole pixels.
    float width = static_cast<float>(static_cast<int>(engine::render::kScreenWidth) / 4);
    engine::Vec3 p = at->transform().position();
    // The remembered values begin at -1, which a clamped vita cannot equal, so the first drawn
    // frame builds the text.
    if (vita != textVita_ || vitaMax != textVitaMax_) {
        textVita_ = vita;
        textVitaMax_ = vitaMax;
        text_ = "VITA" + std::to_string(vita) + " / " + std::to_string(vitaMax);
    }
    engine::ui::showBox({p.x, p.y}, {width, kHeight}, text_);
    // A vita of 50 out of 100 gives a box half of width; at 0 the corner box is left out.
    if (vita > 0 && vitaMax > 0)
        engine::ui::showBox({kCorner, kCorner},
                            {static_cast<float>(vita) / static_cast<float>(vitaMax) * width, kHeight}, {},
                            skinEnergia);
}

}  // namespace game
