#pragma once
// A mine that flies up for a short random time, then bursts into an explosion and ten homing children.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class MineScript : public engine::Component {
public:
    static constexpr int kChildren = 10;

    engine::TemplateRef childMine;
    engine::TemplateRef explosion;
    std::vector<engine::Ref<engine::Object>> pointSpawnChild;  // at least kChildren

    static void describe(engine::Describe<MineScript>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

private:
    engine::Ref<engine::Body> rb;
    float speed = 3.5f;
    float timeDestroy = 1;
    bool burst_ = false;
};

}  // namespace game
