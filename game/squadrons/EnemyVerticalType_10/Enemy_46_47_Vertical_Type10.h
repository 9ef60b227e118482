#pragma once
// The diver 46_47: five passes of single shots along its muzzle points, from bullets it makes itself, and it
// goes by itself once it has fallen well below the view.

#include "engine/core/template_ref.h"
#include "game/squadrons/EnemyVerticalType_10/VerticalDiver.h"

namespace game {

class Enemy_46_47_Vertical_Type10 final : public VerticalDiver {
public:
    engine::TemplateRef bullet_46_47;

    Enemy_46_47_Vertical_Type10() : VerticalDiver({.leavesBelowView = true, .next = "BulletSpawn_46_47"}) {}
    static void describe(engine::Describe<Enemy_46_47_Vertical_Type10>& d);
    void start() override;
    engine::Routine BulletSpawn_46_47();
};

}  // namespace game
