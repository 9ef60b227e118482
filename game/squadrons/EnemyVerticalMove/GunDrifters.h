#pragma once
// The drifters 48_49 and 51, one behaviour with their own ranges: falling plainly or drifting, every two or
// three seconds they may switch one of their gun children on for a while (the gun does its own firing), for
// longer when drifting; their chance is drawn anew before each roll.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/squadrons/EnemyVerticalMove/NumberedDrifter.h"

namespace game {

class GunDrifter : public NumberedDrifter {
public:
    std::vector<engine::Ref<engine::Object>> guns;  // at least one; all off from creation on
    float timeShot = 0;                             // seconds a gun stays on, drawn when it starts

    engine::Routine Shot();

protected:
    struct Ranges {
        int chanceHigh;                   // the chance is drawn from 40 to this
        int plainShotLow, plainShotHigh;  // whole seconds a gun stays on when falling plainly
    };
    explicit GunDrifter(Ranges ranges)
        : NumberedDrifter({.removalBelow = 2, .driftFires = false, .driftAttack = nullptr}),
          ranges_(ranges) {}
    template <class T>
    static void describeGuns(engine::Describe<T>& d);

private:
    void createKind() override;
    void begin() override;

    Ranges ranges_;
};

class Enemy_48_49_Vertical final : public GunDrifter {
public:
    Enemy_48_49_Vertical() : GunDrifter({54, 1, 2}) {}
    static void describe(engine::Describe<Enemy_48_49_Vertical>& d);
};

class Enemy_51_Vertical final : public GunDrifter {
public:
    Enemy_51_Vertical() : GunDrifter({64, 2, 3}) {}
    static void describe(engine::Describe<Enemy_51_Vertical>& d);
};

}  // namespace game
