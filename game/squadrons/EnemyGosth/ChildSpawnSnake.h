#pragma once
// A snake's brood: once the life of the snake's enemy component falls below half of what it was when the
// snake was made (before the world bonus is added), `childNum` child snakes come, one at each position of
// `pos` in turn, 2.5 s apart, once. The snake packs set `childNum` right after they make the snake.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyController;

class ChildSpawnSnake : public engine::Component {
public:
    static constexpr float kThreshold = 0.5f;  // of the life at creation
    static constexpr float kSpacing = 2.5f;

    std::vector<engine::TemplateRef> childSnake;
    engine::Ref<EnemyController> _ec;  // the snake's own, whose life is watched
    std::vector<engine::Vec3> pos;     // world positions, one per child
    bool stopRoutine = true;           // the brood is still to come
    float timeSpawnChild = 0;          // the life below which it comes
    int childNum = 0;
    int typeChild = 0;  // the element of childSnake every child is made from

    static void describe(engine::Describe<ChildSpawnSnake>& d);
    void onCreate() override;
    void frameStep(float dt) override;

    engine::Routine SpawnChildSnake(int child);
};

}  // namespace game
