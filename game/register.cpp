#include "game/register.h"

#include "engine/core/describe.h"
#include "game/core/DataGameSave.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ManagerGeneralyCalls.h"
#include "game/core/ExplosionDestroy.h"
#include "game/core/HitPlayer.h"
#include "game/core/HomingMissile.h"
#include "game/core/LineDraw.h"
#include "game/core/MeteorsDestroy.h"
#include "game/core/MineChildsScript.h"
#include "game/core/MineScript.h"
#include "game/core/Muzzle.h"
#include "game/core/Object_Destroy.h"
#include "game/core/PlayerShipShots_Script.h"
#include "game/core/Player_Script.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/core/Touch.h"
#include "game/core/TouchButton.h"
#include "game/core/TouchButtonMissili.h"
#include "game/core/TouchMagnetePlayer.h"
#include "game/core/TouchMinePlayer.h"
#include "game/core/TouchShieldPlayer.h"
#include "game/core/WeaponSwitcher.h"
#include "game/core/ShipHealth.h"
#include "game/frontend/Ads/AdsInitializer.h"
#include "game/frontend/Ads/LevelAdsManager.h"
#include "game/frontend/Ads/LifePlusAdsVantor.h"
#include "game/frontend/Ads/RewardedAds.h"
#include "game/frontend/Ads/TimerActiveButtonAds.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/LeaderboardsManager.h"
#include "game/frontend/VantorAuthentication.h"

namespace game {

void registerClasses() {
    using engine::registerClass;
    // Mission core.
    registerClass<GameManagerGlobal>("GameManagerGlobal");
    registerClass<DataGameSave>("DataGameSave");
    registerClass<ManagerGeneraly>("ManagerGeneraly");
    registerClass<ManagerGeneralyCalls>("ManagerGeneralyCalls");
    registerClass<Player_Script>("Player_Script");
    registerClass<PlayerShipShots_Script>("PlayerShipShots_Script");
    registerClass<HomingMissile>("HomingMissile");
    registerClass<PoolObject>("PoolObject");
    registerClass<PoolObjectBulletEnemy>("PoolObjectBulletEnemy");
    registerClass<Muzzle>("Muzzle");
    registerClass<HitPlayer>("HitPlayer");
    registerClass<ExplosionDestroy>("ExplosionDestroy");
    registerClass<Object_Destroy>("Object_Destroy");
    registerClass<MeteorsDestroy>("MeteorsDestroy");
    registerClass<LineDraw>("LineDraw");
    registerClass<MineScript>("MineScript");
    registerClass<MineChildsScript>("MineChildsScript");
    registerClass<Touch>("Touch");
    registerClass<TouchButtonMissili>("TouchButtonMissili");
    registerClass<TouchShieldPlayer>("TouchShieldPlayer");
    registerClass<TouchMagnetePlayer>("TouchMagnetePlayer");
    registerClass<TouchMinePlayer>("TouchMinePlayer");
    registerClass<TouchButton>("TouchButton");
    registerClass<WeaponSwitcher>("WeaponSwitcher");
    registerClass<IVA_Player>("IVA_Player");
    registerClass<OnOffPlayer>("OnOffPlayer");
    registerClass<BarPlayer>("BarPlayer");
    registerClass<BarMiniBoss>("BarMiniBoss");
    registerClass<HealthBarMiniBossManager>("HealthBarMiniBossManager");
    // Front end.
    registerClass<AudioManager>("AudioManager");
    registerClass<TimerActiveButtonAds>("TimerActiveButtonAds");
    registerClass<AdsInitializer>("AdsInitializer");
    registerClass<RewardedAds>("RewardedAds");
    registerClass<LevelAdsManager>("LevelAdsManager");
    registerClass<LifePlusAdsVantor>("LifePlusAdsVantor");
    registerClass<LeaderboardsManager>("LeaderboardsManager");
    registerClass<VantorAuthentication>("VantorAuthentication");
}

}  // namespace game
