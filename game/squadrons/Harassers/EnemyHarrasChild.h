#pragma once
// A follower that keeps hopping to random points around the object tagged `targetChoise` and, once that is
// gone, around the ship; every hop starts where the last one ended. It fires its own bullet template, at
// least `rateBulletsChild` + 1 s and 2.5 s apart.

#include <string>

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

class EnemyHarrasChild : public engine::Component {
public:
    float maxDistance = 0;  // radius of the hops around the target
    float moveTime = 0;
    float waitTime = 0;
    engine::Ref<engine::Object> target;
    engine::TemplateRef bulletPrefChild;
    engine::Ref<engine::Object> spawnPointChild;
    float shotTimeChild = 0;  // game time before which it holds its fire
    float rateBulletsChild = 0;
    std::string targetChoise;  // the tag of the first target

    static void describe(engine::Describe<EnemyHarrasChild>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    engine::Routine RandomMoveChild();
    engine::Routine ShotChilde();
};

}  // namespace game
