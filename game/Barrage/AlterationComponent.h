#pragma once
// Swaps its bullet for another template after a time; the new bullet flies on with this one's motion (speed,
// acceleration, turning, heading, wait) and a fresh life.

#include "engine/core/template_ref.h"
#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class AlterationComponent : public PausableObject {
public:
    engine::TemplateRef alterationObject;  // the replacement
    float alterationTime = 1;              // seconds until the swap

    static void describe(engine::Describe<AlterationComponent>& d);
    void start() override;
    void UpdateProcess() override;

private:
    void UpdateProcess(float deltaTime);

    float timer = 0;
    bool alteratioFlag = false;
};

}  // namespace game
