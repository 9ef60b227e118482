#pragma once
// A line from one object to another, redrawn every frame.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/line.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class LineDraw : public engine::Component {
public:
    engine::Ref<engine::Object> origine;
    engine::Ref<engine::Object> meta;

    static void describe(engine::Describe<LineDraw>& d);
    void start() override;
    void frameStep(float dt) override;

private:
    engine::Ref<engine::render::Line> lineRend;
};

}  // namespace game
