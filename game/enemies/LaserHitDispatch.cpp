/*
 * Routes a beam's ray hit to a member function of the object it struck, using a constant table
 * from tags to handlers. dispatchLaserHit takes the first row whose tag matches, checks the row's
 * side against the beam's, and calls through a plain function pointer that finds the component and
 * invokes its method. The returned row tells the caller how far this got, even when nothing was
 * called.
 */
#include "game/enemies/LaserHitDispatch.h"

#include <array>

#include "engine/core/object.h"
#include "game/bosses/CircularMovement.h"
#include "game/bosses/EnemyTanks/EnemyTanksTurret.h"
#include "game/bosses/Snake/Body_Parts_Controller.h"
#include "game/bosses/Snake/Body_Parts_Controllers_Snake_7.h"
#include "game/bosses/Snake/Enemy_Bullet_Special.h"
#include "game/bosses/Towers_03_Manager.h"
#include "game/bosses/TurretAttack.h"
#include "game/core/Player_Script.h"
#include "game/core/ShieldPlayer.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/LaserTarget.h"
#include "game/enemies/Shield_Enemy.h"
#include "game/scenery/Tile_Obj_3_Service.h"

namespace game {
namespace {

enum class Side { Ship, Enemy, Both };  // whose beam the row answers

using Call = bool (*)(engine::Object&, const engine::RayHit&);

// A row has room for three tags, and unused places stay empty. The component text only feeds the
// report, so it must be kept in step by hand with the class given to callHandler.
struct Row {
    std::array<std::string_view, 3> tags;
    Side side;
    std::string_view component;
    Call call;
};

// The handler of class C on the hit object (or, for the ship's shield and the tiles, on it or below it).
template <class C, auto Handler, bool InChildren = false>
bool callHandler(engine::Object& o, const engine::RayHit& hit) {
    C* c = InChildren ? o.getComponentInChildren<C>() : o.getComponent<C>();
    if (!c) return false;
    // The hit arrives const, so the handler gets a local copy and cannot alter the caller's
    // record.
    engine::RayHit copy = hit;
    (c->*Handler)(copy);
    return true;
}

// Position gives the reported number, so inserting a row renumbers those after it. No tag occurs
// in two rows, so the order does not affect which handler runs.
const std::array<Row, 13> kRows{{
    {{"Enemy", "Following_Target", "Snake"},
     Side::Ship,
     "EnemyController",
     &callHandler<EnemyController, &EnemyController::LifeDecreaseLaser>},
    {{"EnemyShotSpecial"},
     Side::Ship,
     "Enemy_Bullet_Special",
     &callHandler<Enemy_Bullet_Special, &Enemy_Bullet_Special::LifeDestroyLaser>},
    {{"Turret"}, Side::Ship, "TurretAttack", &callHandler<TurretAttack, &TurretAttack::TurretLaser>},
    {{"Turret_Tank"},
     Side::Ship,
     "EnemyTanksTurret",
     &callHandler<EnemyTanksTurret, &EnemyTanksTurret::TurretLaser>},
    {{"Turret_2"},
     Side::Ship,
     "Towers_03_Manager",
     &callHandler<Towers_03_Manager, &Towers_03_Manager::Turret_2_Laser>},
    {{"SnakeBody"},
     Side::Ship,
     "Body_Parts_Controller",
     &callHandler<Body_Parts_Controller, &Body_Parts_Controller::LifeDecreaseLaserNeutral>},
    {{"SnakeBody_7"},
     Side::Ship,
     "Body_Parts_Controllers_Snake_7",
     &callHandler<Body_Parts_Controllers_Snake_7,
                  &Body_Parts_Controllers_Snake_7::LifeDecreaseLaserNeutral_Snake_7>},
    {{"Orbit"},
     Side::Both,
     "CircularMovement",
     &callHandler<CircularMovement, &CircularMovement::LifeDecreaseLaserNeutral_2>},
    {{"Player"},
     Side::Enemy,
     "Player_Script",
     &callHandler<Player_Script, &Player_Script::LifeDecreasePlayer>},
    {{"Shield"}, Side::Enemy, "ShieldPlayer", &callHandler<ShieldPlayer, &ShieldPlayer::LaserImpact, true>},
    {{"ShieldEnemy"},
     Side::Both,
     "Shield_Enemy",
     &callHandler<Shield_Enemy, &Shield_Enemy::LaserImpact_Enemy>},
    {{"TileBg"},
     Side::Ship,
     "Tile_Obj_3_Service",
     &callHandler<Tile_Obj_3_Service, &Tile_Obj_3_Service::EffectLaser, true>},
    {{"TargetLaser"}, Side::Both, "LaserTarget", &callHandler<LaserTarget, &LaserTarget::TargetLaser>},
}};

}  // namespace

LaserRow dispatchLaserHit(const engine::RayHit& hit, bool fromShip, bool call) {
    LaserRow out;
    engine::Collider* c = hit.collider.get();
    // Without a collider there is no object to test, so the default row with number 0 goes back.
    if (!c) return out;
    engine::Object& o = c->object();
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        bool match = false;
        // Empty places are skipped, or an object with an empty tag could match a row it has
        // nothing to do with.
        for (std::string_view t : row.tags)
            match = match || (!t.empty() && o.compareTag(t));
        if (!match) continue;
        out.number = static_cast<int>(i) + 1;
        out.component = row.component;
        // For an enemy beam on a Turret the row's side is Ship but fromShip is false, so row 3 is
        // reported with forThisBeam false and its handler stays uncalled.
        out.forThisBeam = row.side == Side::Both || (row.side == Side::Ship) == fromShip;
        if (call && out.forThisBeam) out.called = row.call(o, hit);
        return out;
    }
    return out;
}

}  // namespace game
