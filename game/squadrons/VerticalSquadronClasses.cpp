#include "game/squadrons/VerticalSquadronClasses.h"

#include "engine/core/describe.h"
#include "game/squadrons/EnemyZigZag/ZigZagGunEvader.h"
#include "game/squadrons/EnemyZigZag/ZigZag_Enemy44.h"

namespace game {

void registerVerticalSquadronClasses() {
    using engine::registerClass;
    // Zig-zag evaders.
    registerClass<ZigZag_Enemy44>("ZigZag_Enemy44");
    registerClass<ZigZag_Enemy47>("ZigZag_Enemy47");
    registerClass<ZigZag_Enemy48>("ZigZag_Enemy48");
    registerClass<ZigZag_Enemy50_51>("ZigZag_Enemy50_51");
}

}  // namespace game
