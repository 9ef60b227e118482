#pragma once
// A formation shooter that fires only at a ship straight below it: a 6-unit ray along its own down axis;
// when it finds the ship, a bullet comes 1.2 s later and the next look waits 1 to 3.5 s. Until a ray finds
// the ship it stays ready, and fires at the next one that does.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyFormation : public engine::Component {
public:
    static constexpr float kRay = 6;  // units, whatever `_range` says
    static constexpr float kAimDelay = 1.2f;

    engine::TemplateRef enemyBullet;
    engine::Ref<engine::Object> pointSpawnBullet;  // where the ray starts and the bullet comes out
    engine::Ref<engine::Object> _rayPoint;         // not read
    float _range = 0;                              // only the length of the guide line in the editor
    bool _canShot = false;
    float _timeForShot = 0;  // seconds until it may look again

    static void describe(engine::Describe<EnemyFormation>& d);
    void onCreate() override;
    void frameStep(float dt) override;

    engine::Routine Shoots();
};

}  // namespace game
