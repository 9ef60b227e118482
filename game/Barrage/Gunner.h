#pragma once
// A gun of the barrage: every shot fires copies of one bullet template from several launch directions at
// once, spread over a fan or a full circle; the pattern turns, jitters, swings and re-aims at the ship; each
// direction fires a volley whose bullets step up in speed, heading, acceleration, turning and start delay;
// a magazine with a reload pause limits how long it fires. It fires whenever its object is on. Switched off
// and on it carries on where it stood: its set-up runs once.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/template_ref.h"
#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
class Object;
}  // namespace engine

namespace game {

class Gunner : public PausableObject {
public:
    engine::TemplateRef bullet;
    float speed = 3;          // of the first bullet of a volley
    float acceleration = 1;   // of the first bullet of a volley
    float angularSpeed = 10;  // of the first bullet of a volley
    float firstShootTime = 0;
    float shootInterval = 0.3f;
    float shooterAngle = 180;  // the pattern's centre; aiming overwrites it
    float shooterAngleSpeed = 90;
    float sprayAngle = 90;      // fan width; 360 or -360 shares a full circle
    float sprayAngleCycle = 0;  // not 0: the fan breathes at this rate
    int multipleLauncher = 4;   // launch directions per shot; turrets draw it before a burst
    float buckshotAngle = 10;   // width of each direction's random jitter
    float waveAmplitude = 30;   // swing, peak to peak
    float waveCycle = 1;        // swing period in seconds; 0 = none
    float aimingInterval = 10;  // seconds between aims; negative = never
    int volleyShot = 4;         // bullets per direction per shot
    float volleyInverval = 0;   // start delay added per bullet of a volley
    float speedVariation = 1;
    float angleVariation = 0;
    float accelerationVariation = 1;
    float angularSpeedVariation = 0;
    int ammoNumber = 10;  // shots per magazine; 0 = unlimited
    float reloadTime = 1;

    static void describe(engine::Describe<Gunner>& d);

    void SetFire(bool flag) { fireFlag = flag; }
    // Keeps obj turned to the pattern's centre, from now on.
    void Connect(engine::Object* obj);

    void start() override;
    void UpdateProcess() override;

    float turningOffset() const { return angle; }
    int ammoLeft() const { return ammo; }

private:
    void aim(float dt);
    void shot();
    void fireLauncher(engine::Vec3 from, float heading);

    bool shootCircle = false;
    float timer = 0;
    float angle = 0;
    float waveTime = 0;
    bool aimingFlag = true;
    float aimingTimer = 0;
    int ammo = 0;
    float ammoTimer = 0;
    float fireTime = 0;
    bool fireFlag = true;
    engine::Ref<engine::Object> connectObject;
};

}  // namespace game
