#pragma once
// The zig-zag evader 44: most cycles, once the ship is in reach, six quick volleys of stretched bolts from
// each of its muzzle points.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/squadrons/EnemyZigZag/ZigZagEvader.h"

namespace game {

class ZigZag_Enemy44 final : public ZigZagEvader {
public:
    std::vector<engine::Ref<engine::Object>> pointSpawn_44;  // at least one

    static void describe(engine::Describe<ZigZag_Enemy44>& d);
    engine::Routine ShotsZigZag();

private:
    void volley();
};

}  // namespace game
