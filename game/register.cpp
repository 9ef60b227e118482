/*
 * Enters the game's component classes with the engine, each under a string name. All the work is
 * in registerClasses(): most classes are registered there one by one, and three groups are passed
 * to helper functions that register their own. The types named here have to be declared by the
 * includes, so a new class usually needs an include as well as a call.
 */
#include "game/register.h"

#include "engine/core/describe.h"
#include "game/Barrage/BarrageClasses.h"
#include "game/bosses/CircularMovement.h"
#include "game/bosses/EnemyTanks/EnemyTanksTurret.h"
#include "game/bosses/Snake/Body_Parts_Controller.h"
#include "game/bosses/Snake/Body_Parts_Controllers_Snake_7.h"
#include "game/bosses/Snake/Enemy_Bullet_Special.h"
#include "game/bosses/Towers_03_Manager.h"
#include "game/bosses/TurretAttack.h"
#include "game/core/BarHealtPlayer.h"
#include "game/core/BossHealthBar.h"
#include "game/core/DataGameSave.h"
#include "game/core/ExplosionDestroy.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/HitPlayer.h"
#include "game/core/HomingMissile.h"
#include "game/core/LabStart.h"
#include "game/core/LineDraw.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ManagerGeneralyCalls.h"
#include "game/core/MeteorsDestroy.h"
#include "game/core/MineChildsScript.h"
#include "game/core/MineScript.h"
#include "game/core/Muzzle.h"
#include "game/core/Object_Destroy.h"
#include "game/core/PlayerShipShots_Script.h"
#include "game/core/Player_Script.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/core/PowerUp.h"
#include "game/core/ShieldPlayer.h"
#include "game/core/ShipHealth.h"
#include "game/core/Touch.h"
#include "game/core/TouchButton.h"
#include "game/core/TouchButtonMissili.h"
#include "game/core/TouchMagnetePlayer.h"
#include "game/core/TouchMinePlayer.h"
#include "game/core/TouchShieldPlayer.h"
#include "game/core/WeaponSwitcher.h"
#include "game/enemies/AI/EnemyPaths.h"
#include "game/enemies/AI/EnemySnakePathFollowing.h"
#include "game/enemies/AI/FixerRotation.h"
#include "game/enemies/AI/PathFollowing.h"
#include "game/enemies/AI/PathFollowing2.h"
#include "game/enemies/AI/PlatformBaseController.h"
#include "game/enemies/AI/RandomMove.h"
#include "game/enemies/AI/RandomRotation.h"
#include "game/enemies/AI/RotateBackAndForth.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/AI/Seek.h"
#include "game/enemies/AI/SinusoidFormation.h"
#include "game/enemies/AI/Wander.h"
#include "game/enemies/AI/ZigZag.h"
#include "game/enemies/AI/ZigZagPointFormation.h"
#include "game/enemies/AI_Sine_Move.h"
#include "game/enemies/BulletEnemyHorizontal.h"
#include "game/enemies/DestroyAtTime.h"
#include "game/enemies/DestroyOffSet.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyGameManager.h"
#include "game/enemies/EnemyGun.h"
#include "game/enemies/EnemyTargetFollowing/BurstEscorts.h"
#include "game/enemies/EnemyTargetFollowing/CarrierStandIn.h"
#include "game/enemies/EnemyTargetFollowing/GunEscorts.h"
#include "game/enemies/EnemyTargetFollowing/TargetFollowing.h"
#include "game/enemies/EnemyTargetFollowing/TargetFollowing_ChildMini.h"
#include "game/enemies/EnemyTargetFollowing/VolleyEscorts.h"
#include "game/enemies/LaserCircleEnemy.h"
#include "game/enemies/LaserManager.h"
#include "game/enemies/LaserTarget.h"
#include "game/enemies/LineBasedLaser.h"
#include "game/enemies/QuadrupleShootEnemy.h"
#include "game/enemies/SetBarHealthEnemy.h"
#include "game/enemies/Shield_Enemy.h"
#include "game/enemies/ShotsWhitRay.h"
#include "game/enemies/TestWaveSpawner.h"
#include "game/frontend/Ads/AdsInitializer.h"
#include "game/frontend/Ads/AdsManager.h"
#include "game/frontend/Ads/BannerAds.h"
#include "game/frontend/Ads/InterstitialAds.h"
#include "game/frontend/Ads/LevelAdsManager.h"
#include "game/frontend/Ads/LifePlusAdsVantor.h"
#include "game/frontend/Ads/LinkVantorPlayerAccount.h"
#include "game/frontend/Ads/RewardedAds.h"
#include "game/frontend/Ads/TimerActiveButtonAds.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/GoogleUserProfile.h"
#include "game/frontend/HandleCanvas.h"
#include "game/frontend/InputFieldNamePlayer.h"
#include "game/frontend/IntroSceneScripts/ManagerIntro.h"
#include "game/frontend/IntroSceneScripts/PlayerShipShot_Display.h"
#include "game/frontend/IntroSceneScripts/SelectionShipIntro.h"
#include "game/frontend/IntroSceneScripts/ShipDisplayProperty.h"
#include "game/frontend/IntroSceneScripts/ShipDisplayScript.h"
#include "game/frontend/LeaderboardsManager.h"
#include "game/frontend/LoadSceneProgress.h"
#include "game/frontend/ManagerOpenScript.h"
#include "game/frontend/ManagerWorldsScript.h"
#include "game/frontend/OpenSceneAnimationHooks.h"
#include "game/frontend/URL_Privacy.h"
#include "game/frontend/VantorAuthentication.h"
#include "game/mission/Enemy_Galaga.h"
#include "game/mission/Enemy_Galaga_3.h"
#include "game/mission/Formation_Galaga.h"
#include "game/mission/Formation_Galaga_3.h"
#include "game/mission/Level.h"
#include "game/mission/PackPrefab_1.h"
#include "game/mission/Spawn_Galaga.h"
#include "game/mission/Spawn_Galaga_3.h"
#include "game/scenery/Tile_Obj_3_Service.h"
#include "game/squadrons/BulletPattern/EnemyBulletPattern.h"
#include "game/squadrons/EnemyGosth/ChildSpawnSnake.h"
#include "game/squadrons/EnemyGosth/ChildeObj.h"
#include "game/squadrons/EnemyGosth/Enemy_Gosth.h"
#include "game/squadrons/Enemy_27.h"
#include "game/squadrons/Enemy_Lateral/LateralMembers.h"
#include "game/squadrons/Harassers/EnemyAttak.h"
#include "game/squadrons/Harassers/EnemyHarrasChild.h"
#include "game/squadrons/Harassers/HarrasPlayer.h"
#include "game/squadrons/Lasers/Enemy_49_SingleTile.h"
#include "game/squadrons/Lasers/Spike.h"
#include "game/squadrons/PathShooter.h"
#include "game/squadrons/SimpleShooters/AimedShooter.h"
#include "game/squadrons/SimpleShooters/AirCraftController.h"
#include "game/squadrons/SimpleShooters/EnemyDoubleShoot.h"
#include "game/squadrons/SimpleShooters/EnemyFifteen.h"
#include "game/squadrons/SimpleShooters/EnemyFormation.h"
#include "game/squadrons/SimpleShooters/EnemyFormationPosition.h"
#include "game/squadrons/SimpleShooters/EnemyPath.h"
#include "game/squadrons/SimpleShooters/EnemySinusoid.h"
#include "game/squadrons/SimpleShooters/Enemy_36_Controller.h"
#include "game/squadrons/SimpleShooters/HorizontalCrosser.h"
#include "game/squadrons/VerticalSquadronClasses.h"

namespace game {

// The using-declaration is local to the function, so the short name does not leak into the
// namespace. The string is written by hand beside each type: renaming the C++ class leaves the
// registered name as it was, and data that uses the old name goes on matching it. The headings
// only group the calls.
void registerClasses() {
    using engine::registerClass;
    // Mission core.
    registerClass<GameManagerGlobal>("GameManagerGlobal");
    registerClass<DataGameSave>("DataGameSave");
    // The component whose levelActive, miniBossActive and bossActive flags
    // Level::placeholderEntrance switches, and on which it starts "MusicBkManager" by name.
    registerClass<ManagerGeneraly>("ManagerGeneraly");
    // A type of its own with its own header, not a second entry for ManagerGeneraly.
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
    // The next five names begin with the same word, yet each belongs to a separate type and needs
    // its own call.
    registerClass<Touch>("Touch");
    registerClass<TouchButtonMissili>("TouchButtonMissili");
    registerClass<TouchShieldPlayer>("TouchShieldPlayer");
    registerClass<TouchMagnetePlayer>("TouchMagnetePlayer");
    registerClass<TouchMinePlayer>("TouchMinePlayer");
    registerClass<TouchButton>("TouchButton");
    registerClass<WeaponSwitcher>("WeaponSwitcher");
    // No include is named after this type or the four that follow it, so search for their
    // declarations by class name and not by header name.
    registerClass<IVA_Player>("IVA_Player");
    registerClass<OnOffPlayer>("OnOffPlayer");
    registerClass<BarPlayer>("BarPlayer");
    registerClass<BarMiniBoss>("BarMiniBoss");
    registerClass<HealthBarMiniBossManager>("HealthBarMiniBossManager");
    // Not to be confused with BarPlayer three lines up: both are registered, under different
    // names, and this one has a header of its own.
    registerClass<BarHealtPlayer>("BarHealtPlayer");
    registerClass<BossHealthBar>("BossHealthBar");
    registerClass<ShieldPlayer>("ShieldPlayer");
    registerClass<PowerUp>("PowerUp");
    // Enemy foundation.
    registerClass<EnemyController>("EnemyController");
    registerClass<EnemyGameManager>("EnemyGameManager");
    registerClass<BulletEnemyHorizontal>("BulletEnemyHorizontal");
    registerClass<DestroyAtTime>("DestroyAtTime");
    registerClass<DestroyOffSet>("DestroyOffSet");
    registerClass<LaserCircleEnemy>("LaserCircleEnemy");
    registerClass<TestWaveSpawner>("TestWaveSpawner");
    // Its header lies with the core classes although it is listed under the enemies; the headings
    // here do not follow the folders strictly.
    registerClass<LabStart>("LabStart");
    registerClass<EnemyGun>("EnemyGun");
    // Movers and rotators.
    registerClass<RotateObject>("RotateObject");
    registerClass<RotateBackAndForth>("RotateBackAndForth");
    registerClass<RandomMove>("RandomMove");
    registerClass<PlatformBaseController>("PlatformBaseController");
    registerClass<SinusoidFormation>("SinusoidFormation");
    registerClass<ZigZag>("ZigZag");
    registerClass<ZigZagPointFormation>("ZigZagPointFormation");
    // Escort followers.
    registerClass<TargetFollowing>("TargetFollowing");
    registerClass<TargetFollowing_ChildMini>("TargetFollowing_ChildMini");
    // This type and the six numbered followers after it have no include of their own name; look
    // for them by class name among the headers above.
    registerClass<TargetFollowing_Enemy36>("TargetFollowing_Enemy36");
    registerClass<TargetFollowing_Enemy41>("TargetFollowing_Enemy41");
    registerClass<TargetFollowing_Enemy42>("TargetFollowing_Enemy42");
    registerClass<TargetFollowing_Enemy43>("TargetFollowing_Enemy43");
    registerClass<TargetFollowing_Enemy46>("TargetFollowing_Enemy46");
    registerClass<TargetFollowing_Enemy48>("TargetFollowing_Enemy48");
    // Spelled with an underscore before the number, unlike the other numbered followers. The
    // string repeats that spelling, so copying a neighbouring line as a pattern gives the wrong
    // name.
    registerClass<TargetFollowing_Enemy_37>("TargetFollowing_Enemy_37");
    registerClass<CarrierStandIn>("CarrierStandIn");
    // Registers a group of classes through its own function, so a class of that group is not found
    // by searching this list.
    registerBarrageClasses();
    // Works like the call above. A class already entered by one of these helpers should not be
    // listed here a second time.
    registerVerticalSquadronClasses();
    // The one type here that needs a namespace qualifier. The registered name drops it, so data
    // refers to it like any class of the game.
    registerClass<Quorvex::LineBasedLaser>("LineBasedLaser");
    registerClass<Shield_Enemy>("Shield_Enemy");
    registerClass<QuadrupleShootEnemy>("QuadrupleShootEnemy");
    registerClass<ShotsWhitRay>("ShotsWhitRay");
    registerClass<SetBarHealthEnemy>("SetBarHealthEnemy");
    registerClass<LaserManager>("LaserManager");
    registerClass<LaserTarget>("LaserTarget");
    registerClass<AI_Sine_Move>("AI_Sine_Move");
    registerClass<Seek>("Seek");
    registerClass<Wander>("Wander");
    registerClass<PathFollowing>("PathFollowing");
    // The digit is part of the class name: this is a separate type with its own header, not a
    // newer entry that replaces PathFollowing.
    registerClass<PathFollowing2>("PathFollowing2");
    registerClass<EnemySnakePathFollowing>("EnemySnakePathFollowing");
    registerClass<FixerRotation>("FixerRotation");
    registerClass<RandomRotation>("RandomRotation");
    // One letter away from EnemyPath, which is registered further down from another folder. Both
    // names are valid, so a slip between them picks the other class instead of failing as unknown.
    registerClass<EnemyPaths>("EnemyPaths");
    // Child carriers and harassers.
    registerClass<Enemy_Gosth>("Enemy_Gosth");
    // The four numbered types each get an entry of their own, as registering Enemy_Gosth covers
    // that one type only. They have no includes of their own name.
    registerClass<Enemy_Gosth_1>("Enemy_Gosth_1");
    registerClass<Enemy_Gosth_2>("Enemy_Gosth_2");
    registerClass<Enemy_Gosth_3>("Enemy_Gosth_3");
    registerClass<Enemy_Gosth_4>("Enemy_Gosth_4");
    registerClass<ChildeObj>("ChildeObj");
    registerClass<ChildSpawnSnake>("ChildSpawnSnake");
    registerClass<EnemyAttak>("EnemyAttak");
    registerClass<HarrasPlayer>("HarrasPlayer");
    registerClass<EnemyHarrasChild>("EnemyHarrasChild");
    // Simple shooters, the pattern emitter and the laser enemies.
    registerClass<AirCraftController>("AirCraftController");
    registerClass<EnemyDoubleShoot>("EnemyDoubleShoot");
    registerClass<EnemyFifteen>("EnemyFifteen");
    registerClass<EnemyFormation>("EnemyFormation");
    registerClass<EnemyFormationPosition>("EnemyFormationPosition");
    // Left and right are two types with two names, and neither has an include named after it.
    registerClass<EnemyHorizontalLeft>("EnemyHorizontalLeft");
    registerClass<EnemyHorizontalRight>("EnemyHorizontalRight");
    registerClass<EnemyPath>("EnemyPath");
    // This type and EnemySingleShoot also come without an include of their own name.
    registerClass<EnemyShout>("EnemyShout");
    registerClass<EnemySingleShoot>("EnemySingleShoot");
    registerClass<EnemySinusoid>("EnemySinusoid");
    registerClass<Enemy_36_Controller>("Enemy_36_Controller");
    registerClass<EnemyBulletPattern>("EnemyBulletPattern");
    registerClass<Spike>("Spike");
    registerClass<Enemy_49_SingleTile>("Enemy_49_SingleTile");
    // Enemy squadrons.
    registerLateralClasses();
    // Of the four numbered classes from here on, only Enemy_27 has an include that bears its name.
    registerClass<Enemy_26_Path_III>("Enemy_26_Path_III");
    registerClass<Enemy_28>("Enemy_28");
    registerClass<Enemy_28_III>("Enemy_28_III");
    registerClass<Enemy_27>("Enemy_27");
    // What the bosses, installations, formation waves and tiles offer the enemy foundation so far.
    registerClass<TurretAttack>("TurretAttack");
    registerClass<EnemyTanksTurret>("EnemyTanksTurret");
    registerClass<Towers_03_Manager>("Towers_03_Manager");
    registerClass<Enemy_Bullet_Special>("Enemy_Bullet_Special");
    registerClass<Body_Parts_Controller>("Body_Parts_Controller");
    // Differs from the entry above by the plural "Controllers" as well as by the ending, so adding
    // the ending to the other name does not give this one.
    registerClass<Body_Parts_Controllers_Snake_7>("Body_Parts_Controllers_Snake_7");
    registerClass<CircularMovement>("CircularMovement");
    // The formation waves come in two generations, each with an enemy, a formation and a spawner
    // type. The six entries are listed by role, the first generation before the second.
    registerClass<Enemy_Galaga>("Enemy_Galaga");
    registerClass<Enemy_Galaga_3>("Enemy_Galaga_3");
    registerClass<Formation_Galaga>("Formation_Galaga");
    registerClass<Formation_Galaga_3>("Formation_Galaga_3");
    // The list this component holds is the kind removeSpawned() works on. That function takes the
    // list and not the spawner, which lets it serve both generations.
    registerClass<Spawn_Galaga>("Spawn_Galaga");
    // Shares no base with Spawn_Galaga other than the engine's component class, although both have
    // a spawnedEnemies member, so neither can be used where the other type is asked for.
    registerClass<Spawn_Galaga_3>("Spawn_Galaga_3");
    registerClass<Tile_Obj_3_Service>("Tile_Obj_3_Service");
    // Front end.
    registerClass<AudioManager>("AudioManager");
    registerClass<TimerActiveButtonAds>("TimerActiveButtonAds");
    registerClass<AdsInitializer>("AdsInitializer");
    registerClass<RewardedAds>("RewardedAds");
    registerClass<LevelAdsManager>("LevelAdsManager");
    registerClass<LifePlusAdsVantor>("LifePlusAdsVantor");
    registerClass<LeaderboardsManager>("LeaderboardsManager");
    registerClass<VantorAuthentication>("VantorAuthentication");
    registerClass<LinkVantorPlayerAccount>("LinkVantorPlayerAccount");
    registerClass<GoogleUserProfile>("GoogleUserProfile");
    registerClass<ManagerOpenScript>("ManagerOpenScript");
    // This type and Panel_Inside_Anim have no include of their own name either.
    registerClass<PanelMenuOpen>("PanelMenuOpen");
    registerClass<Panel_Inside_Anim>("Panel_Inside_Anim");
    registerClass<URL_Privacy>("URL_Privacy");
    registerClass<HandleCanvas>("HandleCanvas");
    registerClass<InputFieldNamePlayer>("InputFieldNamePlayer");
    registerClass<LoadSceneProgress>("LoadSceneProgress");
    // Registered apart from AudioManager at the head of this group: two types, two names.
    registerClass<AudioManagerOpen>("AudioManagerOpen");
    registerClass<AdsManager>("AdsManager");
    registerClass<BannerAds>("BannerAds");
    registerClass<InterstitialAds>("InterstitialAds");
    registerClass<ManagerIntro>("ManagerIntro");
    registerClass<SelectionShipIntro>("SelectionShipIntro");
    registerClass<ShipDisplayProperty>("ShipDisplayProperty");
    registerClass<ShipDisplayScript>("ShipDisplayScript");
    // Written with "Shot" in the singular, whereas PlayerShipShots_Script in the first group has
    // the plural.
    registerClass<PlayerShipShot_Display>("PlayerShipShot_Display");
    registerClass<ManagerWorldsScript>("ManagerWorldsScript");
    // Mission script and waves.
    registerClass<Level>("Level");
    // Level::Vertical_Enemy looks for this component on each pack it makes and destroys the pack
    // if it is not there. WaveConfiguration has no entry in this list: it is a plain struct of
    // design data, not a component.
    registerClass<PackPrefab_1>("PackPrefab_1");
}

}  // namespace game
