#pragma once
// A falling fighter: it drops straight down, 4 units a second faster every second, and fires one bullet a
// second after it starts.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class AirCraftController : public engine::Component {
public:
    static constexpr float kAcceleration = 4;  // units a second, every second
    static constexpr float kShotDelay = 1;

    engine::TemplateRef bullet;
    engine::Ref<engine::Object> spawnBulletPoint;
    float speed = 0;           // units a second, down
    float timeStartSpeed = 0;  // seconds since its first frame

    static void describe(engine::Describe<AirCraftController>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    void Shoot();
};

}  // namespace game
