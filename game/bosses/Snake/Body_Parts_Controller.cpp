/*
 * Charges laser hits on a snake's segments to its head. LifeDecreaseLaserNeutral passes the
 * segment's head and its isMacro flag to snakeSegmentLaserHit, which shows the spark and then
 * takes the loss from the head's EnemyController.
 */
#include "game/bosses/Snake/Body_Parts_Controller.h"

#include "engine/core/describe.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"
#include "game/core/ShipHealth.h"
#include "game/enemies/EnemyController.h"

namespace game {

void Body_Parts_Controller::describe(engine::Describe<Body_Parts_Controller>& d) {
    using B = Body_Parts_Controller;
    d.field("_controller_Snake_Life", &B::_controller_Snake_Life)
        .field("isMacro", &B::isMacro)
        .field("isMini", &B::isMini)
        .field("isMicro", &B::isMicro)
        .field("isNano", &B::isNano);
}

void snakeSegmentLaserHit(const engine::RayHit& hit, engine::Object* head, bool largest) {
    engine::Transform* t = hit.transform();
    showEffect(&PoolObject::GetObject_Hit_Laser_Enemy, engine::Vec3{hit.point, 0}, t ? t->rotation() : 0.0f,
               Body_Parts_Controller::kLaserHitScale);
    // A head that is gone takes nothing.
    EnemyController* life = head ? head->getComponent<EnemyController>() : nullptr;
    // The spark comes before this test, so a segment without a living head still shows the hit.
    if (!life) return;
    life->life -= Body_Parts_Controller::kLaserLossPerFrame;
    // Only a snake flagged as largest also lowers the mini-boss bar, by the same 0.1 that its head
    // has just lost.
    if (!largest) return;
    if (HealthBarMiniBossManager* bar = HealthBarMiniBossManager::healthBarMiniBossManager.get())
        bar->DecreaseHealthMiniBoss(Body_Parts_Controller::kLaserLossPerFrame);
}

void Body_Parts_Controller::LifeDecreaseLaserNeutral(const engine::RayHit& hitPar) {
    snakeSegmentLaserHit(hitPar, _controller_Snake_Life.get(), isMacro);
}

}  // namespace game
