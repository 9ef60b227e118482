#pragma once
// A boss health box drawn each frame over the screen: "VITA<life> / <full>" at the followed object's place
// and, while life is left, a filled box in the corner as long as the life's share of a quarter screen.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/box.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class BossHealthBar : public engine::Component {
public:
    static constexpr float kHeight = 20;
    static constexpr float kCorner = 10;

    engine::Ref<engine::Object> tras;    // where the box is drawn from
    engine::Ref<engine::Object> target;  // the object followed
    int vita = 0;
    int vitaMax = 100;
    engine::ui::BoxStyle skinEnergia;

    static void describe(engine::Describe<BossHealthBar>& d);
    void start() override;
    void frameStep(float dt) override;

private:
    // The box's text, made again only when the life it shows changes.
    std::string text_;
    int textVita_ = -1, textVitaMax_ = -1;
};

}  // namespace game
