#pragma once
// A destructible block of a side-wall tile (its collider, tagged "TileBg", is on the block or a parent). Its
// laser handler is here so far; its start bonus and its other hits come with the scenery tiles.

#include "engine/core/component.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Tile_Obj_3_Service : public engine::Component {
public:
    static constexpr int kScore = 100;

    float life = 5;

    static void describe(engine::Describe<Tile_Obj_3_Service>& d);
    // One frame of the ship's laser on it. The frame that takes its life to 0 only subtracts; the next frame
    // of the hit blows it up.
    void EffectLaser(const engine::RayHit& hitPar);

    bool dead() const { return dead_; }

private:
    bool dead_ = false;
};

}  // namespace game
