/*
 * Ties the name of each vertical enemy class to its C++ type through engine::registerClass. The
 * function only registers; it creates no enemies. It has to run before data that uses these names
 * is loaded.
 */
#include "game/squadrons/VerticalSquadronClasses.h"

#include "engine/core/describe.h"
#include "game/squadrons/EnemyVerticalFormation/VerticalDrifter.h"
#include "game/squadrons/EnemyVerticalMove/Enemy_36_Vertical.h"
#include "game/squadrons/EnemyVerticalMove/Enemy_37_Vertical.h"
#include "game/squadrons/EnemyVerticalMove/GunDrifters.h"
#include "game/squadrons/EnemyVerticalMove/PassDrifters.h"
#include "game/squadrons/EnemyVerticalType_10/BurstDivers.h"
#include "game/squadrons/EnemyVerticalType_10/Enemy_46_47_Vertical_Type10.h"
#include "game/squadrons/EnemyVerticalType_10/Enemy_48_49_Vertical_Type10.h"
#include "game/squadrons/EnemyVerticalType_10/OptionDivers.h"
#include "game/squadrons/EnemyZigZag/ZigZagGunEvader.h"
#include "game/squadrons/EnemyZigZag/ZigZag_Enemy44.h"

namespace game {

// Each string is a key in its own right: renaming a C++ class does not change it, and changing the
// string breaks data that still uses the old one. A new class needs its header above and a line
// here.
void registerVerticalSquadronClasses() {
    using engine::registerClass;
    // Divers.
    registerClass<Enemy_28_Vertical>("Enemy_28_Vertical");
    registerClass<Enemy_29_Vertical>("Enemy_29_Vertical");
    registerClass<Enemy_30_Vertical>("Enemy_30_Vertical");
    // The key ends in "_T10", unlike the "_Type10" of its neighbours, and is a separate class from
    // "Enemy_36_Vertical" among the drifters.
    registerClass<Enemy_36_Vertical_T10>("Enemy_36_Vertical_T10");
    registerClass<Enemy_37_Vertical_Type10>("Enemy_37_Vertical_Type10");
    registerClass<Enemy_39_40_Vertical_Type10>("Enemy_39_40_Vertical_Type10");
    registerClass<Enemy_46_47_Vertical_Type10>("Enemy_46_47_Vertical_Type10");
    registerClass<Enemy_48_49_Vertical_Type10>("Enemy_48_49_Vertical_Type10");
    // Drifters.
    registerClass<EnemyVertical>("EnemyVertical");
    registerClass<EnemyVerticalFormation>("EnemyVerticalFormation");
    registerClass<Enemy_36_Vertical>("Enemy_36_Vertical");
    registerClass<Enemy_37_Vertical>("Enemy_37_Vertical");
    // This key and the next carry no "_Vertical" suffix; their diving counterparts add
    // "_Vertical_Type10".
    registerClass<Enemy_39_40>("Enemy_39_40");
    registerClass<Enemy_46_47>("Enemy_46_47");
    registerClass<Enemy_48_49_Vertical>("Enemy_48_49_Vertical");
    registerClass<Enemy_51_Vertical>("Enemy_51_Vertical");
    // Zig-zag evaders.
    registerClass<ZigZag_Enemy44>("ZigZag_Enemy44");
    registerClass<ZigZag_Enemy47>("ZigZag_Enemy47");
    registerClass<ZigZag_Enemy48>("ZigZag_Enemy48");
    // One class stands for both numbers, so the whole "50_51" is the key.
    registerClass<ZigZag_Enemy50_51>("ZigZag_Enemy50_51");
}

}  // namespace game
