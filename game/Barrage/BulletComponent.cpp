#include "game/Barrage/BulletComponent.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/drawable.h"
#include "game/Barrage/BulletFields.h"
#include "game/Barrage/Game2D.h"
#include "game/Barrage/Heading.h"

namespace game {

namespace {
// Far above anything else on its layer, so every bullet counts down from the same place.
constexpr int kFirstSortingOrder = 32000;
}  // namespace

void BulletComponent::describe(engine::Describe<BulletComponent>& d) {
    describeBullet(d);
}

void BulletComponent::Set(float aSpeed, float aAcceleration, float aAngularSpeed, float fireAngle) {
    speed = aSpeed;
    acceleration = aAcceleration;
    angularSpeed = aAngularSpeed;
    angle = fireAngle;
    initialSpeed = aSpeed;
}

void BulletComponent::Aim(float aimAngle) {
    angle = aimAngle;
    transform().setRotation(aimAngle);
}

void BulletComponent::CopyFrom(const BulletComponent& srcBullet) {
    speed = srcBullet.speed;
    acceleration = srcBullet.acceleration;
    angularSpeed = srcBullet.angularSpeed;
    waitTime = srcBullet.waitTime;
    bulletActive = srcBullet.bulletActive;
    angle = srcBullet.angle;
    initialSpeed = srcBullet.initialSpeed;
    activeTime = srcBullet.activeTime;
}

engine::render::Drawable* BulletComponent::renderer() {
    if (engine::render::Drawable* r = renderer_.get(*this)) return r;
    if (!toldNoRenderer_) {
        toldNoRenderer_ = true;
        engine::log::warning("BulletComponent on \"" + object().path() +
                             "\": no renderer; it is neither sorted nor tested against the view");
    }
    return nullptr;
}

void BulletComponent::start() {
    renderer_.set(*this, object().getComponent<engine::render::Drawable>());
    if (engine::render::Drawable* r = renderer()) {
        r->order = kFirstSortingOrder;
        // Every frame counts its sorting order down and, later, tests it against the view.
        fetchAheadOfFrameStep(r);
    }
    activeTime = 0;
}

void BulletComponent::UpdateProcess() {
    const float dt = world().time().deltaTime();
    if (bulletActive) {
        if (waitTime > 0) waitTime -= dt;
        // A wait that runs out in this frame lets the bullet move in it.
        if (waitTime <= 0) {
            UpdateProcess(dt);
            activeTime += dt;
        }
    }
    engine::render::Drawable* r = renderer();
    if (!r) return;
    --r->order;
    if (minLife <= 0 && !Game2D::CheckSpriteOnScreen(*r)) removeAtOnce(object());
}

void BulletComponent::UpdateProcess(float deltaTime) {
    transform().translate(headingDirection(angle) * (speed * deltaTime));
    const float turn = angularSpeed * deltaTime;
    angle += turn;
    transform().rotate(turn);
    age(deltaTime);
}

void BulletComponent::age(float deltaTime) {
    life -= deltaTime;
    minLife -= deltaTime;
    // The move above used the speed the frame began with.
    speed += acceleration * deltaTime;
    if (life < 0) world().destroy(object());
}

void removeAtOnce(engine::Object& o) {
    o.setActive(false);
    o.world().destroy(o);
}

}  // namespace game
