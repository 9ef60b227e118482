#pragma once
// Spins its object's sprite for as long as it lives.

#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Rolling : public PausableObject {
public:
    float rollingSpeed = 720;  // degrees a second

    static void describe(engine::Describe<Rolling>& d);
    void UpdateProcess() override;
};

}  // namespace game
