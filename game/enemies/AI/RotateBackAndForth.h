#pragma once
// Rocks its object to and fro about its own axis: `RotateForth` turns it by (`endRotation` −
// `startRotation`) degrees a second for `rotationTime` × `multi` seconds, then hands over to `RotateBack`,
// which turns it back as far, and so on for the life of the object.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class RotateBackAndForth : public engine::Component {
public:
    float startRotation = 1;
    float endRotation = 1;
    float rotationTime = 1;
    float multi = 0;

    static void describe(engine::Describe<RotateBackAndForth>& d);
    void start() override;

    engine::Routine RotateForth();
    engine::Routine RotateBack();

private:
    // One half swing in the given direction (+1 forth, −1 back).
    engine::Routine swing(float sign, const char* next);
};

}  // namespace game
