#include "game/register.h"

#include "engine/core/describe.h"
#include "game/core/DataGameSave.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/Player_Script.h"
#include "game/core/ShipHealth.h"
#include "game/frontend/Ads/TimerActiveButtonAds.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/VantorAuthentication.h"

namespace game {

void registerClasses() {
    using engine::registerClass;
    // Mission core.
    registerClass<GameManagerGlobal>("GameManagerGlobal");
    registerClass<DataGameSave>("DataGameSave");
    registerClass<ManagerGeneraly>("ManagerGeneraly");
    registerClass<Player_Script>("Player_Script");
    registerClass<IVA_Player>("IVA_Player");
    registerClass<OnOffPlayer>("OnOffPlayer");
    registerClass<BarPlayer>("BarPlayer");
    registerClass<BarMiniBoss>("BarMiniBoss");
    registerClass<HealthBarMiniBossManager>("HealthBarMiniBossManager");
    // Front end.
    registerClass<AudioManager>("AudioManager");
    registerClass<TimerActiveButtonAds>("TimerActiveButtonAds");
    registerClass<VantorAuthentication>("VantorAuthentication");
}

}  // namespace game
