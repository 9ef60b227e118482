#pragma once
// One bullet of the barrage: it waits, then flies along its heading with speed, acceleration and turning,
// ages while it flies and goes when its life runs out, or, once its minimum life is spent, on the first frame
// its sprite is wholly off the view. Emitters and behaviour components change it only through the setters.
// Newer bullets draw over older ones: the sorting order starts high and drops by one each frame.

#include "engine/core/math.h"
#include "engine/core/sibling_ref.h"
#include "engine/render/drawable.h"
#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
class Object;
}  // namespace engine

namespace game {

class BulletComponent : public PausableObject {
public:
    float life = 10;         // seconds left; below 0 the bullet goes
    float minLife = 3;       // seconds before leaving the view may remove it
    float speed = 3;         // units a second along the heading
    float acceleration = 1;  // added to speed each second
    float angularSpeed = 0;  // degrees a second added to the heading

    static void describe(engine::Describe<BulletComponent>& d);

    void Set(float aSpeed, float aAcceleration, float aAngularSpeed, float fireAngle);
    void SetSpeed(float aSpeed, float aAcceleration) {
        speed = aSpeed;
        acceleration = aAcceleration;
    }
    void SetSAcceleration(float aAcceleration) { acceleration = aAcceleration; }
    void InitializeSpeed() { speed = initialSpeed; }
    void Wait(float time) { waitTime = time; }
    void SetBulletActive(bool flag) { bulletActive = flag; }
    // Turns the heading and sets the sprite to it.
    void Aim(float aimAngle);
    float Angle() const { return angle; }
    // Motion state from another bullet; life and minLife stay this bullet's own.
    void CopyFrom(const BulletComponent& srcBullet);

    float WaitTime() const { return waitTime; }
    bool BulletActive() const { return bulletActive; }
    float ActiveTime() const { return activeTime; }

    void start() override;
    void UpdateProcess() override;
    // The motion step.
    virtual void UpdateProcess(float deltaTime);

protected:
    // Ageing and speeding up, shared by both flights; a life spent ends the bullet with the frame.
    void age(float deltaTime);
    engine::render::Drawable* renderer();

    // Packed, the bullet's frame reads two cache lines of it.
    float waitTime = 0;
    float angle = 0;  // heading, degrees
    float initialSpeed = 0;
    float activeTime = 0;  // seconds moved since the start step
    bool bulletActive = true;

private:
    bool toldNoRenderer_ = false;
    engine::SiblingRef<engine::render::Drawable> renderer_;
};

// Takes the object out of the frame at once: nothing of it runs again, and it is destroyed with the frame.
void removeAtOnce(engine::Object& o);

}  // namespace game
