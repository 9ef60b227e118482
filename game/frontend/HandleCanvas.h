#pragma once
// Makes the canvas of its object scale with the screen from the game's reference resolution; it may sit on
// the canvas of any scene.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas.h"

namespace game {

class HandleCanvas : public engine::Component {
public:
    static constexpr engine::Vec2 kReferenceSize{1080, 1920};

    engine::Ref<engine::ui::Canvas> scaler;

    void start() override;
};

}  // namespace game
