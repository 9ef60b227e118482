#pragma once
// Drops a copy of one template at a spawn point at a steady rate, drawn once, for as long as its object
// lives: the first after `repeatingStart` seconds, then one every `shootChilde` seconds.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ChildeObj : public engine::Component {
public:
    engine::Ref<engine::Object> PointSpawnChilde;
    engine::TemplateRef Childe;
    engine::Vec2 repeatingStartRange;  // x lowest, y highest, seconds
    engine::Vec2 shootChildeRange;
    float repeatingStart = 0;  // drawn when the object is made
    float shootChilde = 0;

    static void describe(engine::Describe<ChildeObj>& d);
    void onCreate() override;
    void start() override;

    void ChildeGen();

private:
    bool toldNoPoint_ = false;
};

}  // namespace game
