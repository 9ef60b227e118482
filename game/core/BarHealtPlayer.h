#pragma once
// A smoothed value bar: an image that eases toward its target fill, tinted between two colours by how full
// it is, with a label "name: value". `Stat` is a plain value holder that drives one. No code of the game
// sets their values after start; scenes may place them.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class BarHealtPlayer : public engine::Component {
public:
    static void describe(engine::Describe<BarHealtPlayer>& d);
    void frameStep(float dt) override;

    float MaxValue() const { return maxValue_; }
    void setMaxValue(float v) { maxValue_ = v; }
    // The label keeps its text up to the first ':' and shows the value after it; the bar aims at v /
    // MaxValue.
    void setValue(float v);
    float targetFill() const { return fillAmount; }

    static float Map(float value, float inMin, float inMax, float outMin, float outMax) {
        return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
    }

private:
    float fillAmount = 1;
    float lerpSpeed = 2;
    engine::Ref<engine::ui::Image> content;
    engine::Ref<engine::ui::Label> valueText;
    engine::Color fullColor{0, 1, 0, 1};
    engine::Color lowColor{1, 0, 0, 1};
    bool lerpColors = false;
    float maxValue_ = 100;
};

// A value kept within 0..maxVal and shown on its bar.
class Stat {
public:
    engine::Ref<BarHealtPlayer> bar;

    float CurrentVal() const { return currentVal; }
    void CurrentVal(float v);
    float MaxVal() const { return maxVal; }
    void MaxVal(float v);
    // The bar takes the maximum, and the current value is shown again (clamped).
    void Initialize();

private:
    float maxVal = 100;
    float currentVal = 100;
};

}  // namespace game
