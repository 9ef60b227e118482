#pragma once
// The zig-zag evaders 47, 48 and 50_51, one behaviour under three names: now and then, with the ship in
// reach, one of their gun objects is switched on for a second or two and fires by itself; never more than
// one at a time, and all are off from the start.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/squadrons/EnemyZigZag/ZigZagEvader.h"

namespace game {

class ZigZagGunEvader : public ZigZagEvader {
public:
    std::vector<engine::Ref<engine::Object>> guns_47;  // at least one

    void start() override;
    engine::Routine ShotsZigZag();

protected:
    template <class T>
    static void describeGuns(engine::Describe<T>& d);
};

class ZigZag_Enemy47 final : public ZigZagGunEvader {
public:
    static void describe(engine::Describe<ZigZag_Enemy47>& d);
};

class ZigZag_Enemy48 final : public ZigZagGunEvader {
public:
    static void describe(engine::Describe<ZigZag_Enemy48>& d);
};

class ZigZag_Enemy50_51 final : public ZigZagGunEvader {
public:
    static void describe(engine::Describe<ZigZag_Enemy50_51>& d);
};

}  // namespace game
