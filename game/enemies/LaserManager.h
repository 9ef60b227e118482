#pragma once
// An enemy laser object's touch: where the ship or its shield meets the laser's collider an effect is made.
// It hurts nothing; the beam's ray does.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "engine/render/line.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class LaserManager : public engine::Component {
public:
    engine::Ref<engine::render::Line> _lineRendered;  // the object's own line when left empty
    engine::TemplateRef effect;

    static void describe(engine::Describe<LaserManager>& d);
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
