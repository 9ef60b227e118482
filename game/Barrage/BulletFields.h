#pragma once
// The design fields every bullet shares, for the describe of BulletComponent and of the classes built on it.

#include <string>

#include "engine/core/describe.h"
#include "engine/render/drawable.h"
#include "game/Barrage/BulletComponent.h"

namespace game {

template <class T>
void describeBullet(engine::Describe<T>& d) {
    d.field("life", &BulletComponent::life)
        .field("minLife", &BulletComponent::minLife)
        .field("speed", &BulletComponent::speed)
        .field("acceleration", &BulletComponent::acceleration)
        .field("angularSpeed", &BulletComponent::angularSpeed);
    d.check([](const T& b) -> std::string {
        return b.object().template getComponent<engine::render::Drawable>()
                   ? ""
                   : "a bullet needs a renderer (a Sprite) on its object";
    });
}

}  // namespace game
