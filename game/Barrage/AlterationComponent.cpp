/*
 * Counts up to alterationTime, then creates the replacement at this object's position and
 * rotation, hands it the bullet's motion through CopyFrom() and destroys this object. The flag
 * makes the swap happen once per start().
 */
#include "game/Barrage/AlterationComponent.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/Barrage/BulletComponent.h"

namespace game {

void AlterationComponent::describe(engine::Describe<AlterationComponent>& d) {
    d.field("alterationObject", &AlterationComponent::alterationObject)
        .field("alterationTime", &AlterationComponent::alterationTime);
    d.check([](const AlterationComponent& a) -> std::string {
        return a.alterationObject ? "" : "alterationObject names no template";
    });
}

void AlterationComponent::start() {
    timer = 0;
    alteratioFlag = false;
}

void AlterationComponent::UpdateProcess() {
    UpdateProcess(world().time().deltaTime());
}

void AlterationComponent::UpdateProcess(float deltaTime) {
    if (alteratioFlag) return;
    timer += deltaTime;
    if (timer < alterationTime) return;
    // Set before the swap, so another update ahead of the actual destruction cannot make a second
    // replacement.
    alteratioFlag = true;
    engine::Object* made =
        world().instantiate(alterationObject, transform().position(), transform().rotation());
    if (made) {
        if (auto* from = object().getComponent<BulletComponent>()) {
            // Into the replacement's own bullet when it has one: a second would move and age it twice.
            auto* to = made->getComponent<BulletComponent>();
            if (!to) to = &made->addComponent<BulletComponent>();
            to->CopyFrom(*from);
        }
    }
    // Outside the checks above: the object goes at its time even when nothing was made or there
    // was no bullet to copy from.
    world().destroy(object());
}

}  // namespace game
