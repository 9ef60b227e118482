/*
 * Drives a timed effect on one object: a timer scales it up until scaleTime, then fades its sprite
 * and brakes its bullet until lifeTime, when the object is destroyed. Sibling references fetched
 * in start serve the later frames, and each is tested before use, so an object lacking a bullet,
 * sprite or renderer just skips that part. The boom variant runs the same course after switching
 * its bullet off.
 */
#include "game/Barrage/FlameComponent.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "game/Barrage/BulletComponent.h"

namespace game {

template <class T>
void FlameComponent::describeFlame(engine::Describe<T>& d) {
    using F = FlameComponent;
    d.field("startScale", &F::startScale)
        .field("endScale", &F::endScale)
        .field("lifeTime", &F::lifeTime)
        .field("scaleTime", &F::scaleTime)
        .field("afterAcceleration", &F::afterAcceleration);
    d.check([](const T& f) -> std::string {
        // The fade divides by the time between the two.
        return f.lifeTime == f.scaleTime ? "lifeTime must differ from scaleTime" : "";
    });
}

void FlameComponent::describe(engine::Describe<FlameComponent>& d) {
    describeFlame(d);
}

void BoomComponent::describe(engine::Describe<BoomComponent>& d) {
    describeFlame(d);
}

BulletComponent* FlameComponent::bullet() const {
    return bullet_.get(*this);
}

void FlameComponent::start() {
    timer = 0;
    transform().setLocalScale({startScale, startScale, startScale});
    bullet_.set(*this, object().getComponent<BulletComponent>());
    renderer_.set(*this, object().getComponent<engine::render::Drawable>());
    sprite_.set(*this, object().getComponent<engine::render::Sprite>());
    // Every frame moves its sorting order, later its colour.
    if (engine::render::Drawable* r = renderer_.get(*this)) fetchAheadOfFrameStep(r);
}

void FlameComponent::UpdateProcess() {
    UpdateProcess(world().time().deltaTime());
}

void FlameComponent::UpdateProcess(float deltaTime) {
    timer += deltaTime;
    if (timer < scaleTime) {
        // Linear growth: with the defaults, 0.7 s gives 0.3 + 0.7 * 1.1 / 1.4 = 0.85. A scaleTime
        // of 0 goes straight to the fade, so this never divides by zero.
        const float s = startScale + timer * (endScale - startScale) / scaleTime;
        transform().setLocalScale({s, s, s});
    } else {
        // Alpha falls from 1 at scaleTime to 0 at lifeTime; with the defaults, 1.6 s gives 1 - 0.2
        // / 0.4 = 0.5.
        if (engine::render::Sprite* sprite = sprite_.get(*this))
            sprite->color.a = 1 - (timer - scaleTime) / (lifeTime - scaleTime);
        if (BulletComponent* b = bullet_.get(*this)) b->SetSAcceleration(afterAcceleration);
    }
    // Against the bullet's own countdown of one a frame, a flame climbs one place a frame.
    if (engine::render::Drawable* r = renderer_.get(*this)) r->order += 2;
    if (timer >= lifeTime) world().destroy(object());
}

void BoomComponent::start() {
    FlameComponent::start();
    // Must follow the base start, which fetches the reference that bullet() reads.
    if (BulletComponent* b = bullet()) b->SetBulletActive(false);
}

}  // namespace game
