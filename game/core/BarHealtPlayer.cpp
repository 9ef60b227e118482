/*
 * Stat clamps a value and pushes it to its bar; setValue turns it into a target fill and a label
 * text, and frameStep eases the image toward that target. A new maximum does not recompute the
 * fill, so Stat::Initialize sends the maximum before the current value.
 */
#include "game/core/BarHealtPlayer.h"

#include <algorithm>
#include <sstream>

#include "engine/core/describe.h"

namespace game {

void BarHealtPlayer::describe(engine::Describe<BarHealtPlayer>& d) {
    using B = BarHealtPlayer;
    d.field("fillAmount", &B::fillAmount)
        .field("lerpSpeed", &B::lerpSpeed)
        .field("content", &B::content)
        .field("valueText", &B::valueText)
        .field("fullColor", &B::fullColor)
        .field("lowColor", &B::lowColor)
        .field("lerpColors", &B::lerpColors);
}

void BarHealtPlayer::setValue(float v) {
    if (engine::ui::Label* l = valueText.get()) {
        std::ostringstream value;
        value << v;
        // With 55, "HP: 80" becomes "HP: 55"; a text without a colon is kept whole, so "HP"
        // becomes "HP: 55" too.
        l->text = l->text.substr(0, l->text.find(':')) + ": " + value.str();
    }
    fillAmount = v / maxValue_;
}

void BarHealtPlayer::frameStep(float dt) {
    engine::ui::Image* image = content.get();
    if (!image) return;
    // At lerpSpeed 2 a 0.1 second frame closes a fifth of the gap; the clamp keeps a long frame
    // from overshooting.
    if (image->fillAmount != fillAmount)
        image->fillAmount += (fillAmount - image->fillAmount) * std::clamp(dt * lerpSpeed, 0.0f, 1.0f);
    if (lerpColors) {
        // The tint follows the target fill, so it changes at once while the image is still easing.
        float t = engine::clamp01(fillAmount);
        image->color = {engine::lerp(lowColor.r, fullColor.r, t), engine::lerp(lowColor.g, fullColor.g, t),
                        engine::lerp(lowColor.b, fullColor.b, t), engine::lerp(lowColor.a, fullColor.a, t)};
    }
}

void Stat::CurrentVal(float v) {
    currentVal = std::clamp(v, 0.0f, maxVal);
    if (BarHealtPlayer* b = bar.get()) b->setValue(currentVal);
}

void Stat::MaxVal(float v) {
    maxVal = v;
    if (BarHealtPlayer* b = bar.get()) b->setMaxValue(v);
}

void Stat::Initialize() {
    if (BarHealtPlayer* b = bar.get()) b->setMaxValue(maxVal);
    CurrentVal(currentVal);
}

}  // namespace game
