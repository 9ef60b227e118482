#pragma once
// What every escort kind shares: it flocks around the object tagged "Following_Target" (steered toward a
// point short of it, slowed inside an arrival radius, pushed apart from escorts of its own kind), dives at
// the ship when its carrier sets `canInvoke`, flies back to where it was woken and dives again until a dive
// finds the ship too low, and explodes 1 to 2.5 s after its anchor is gone. The kinds add their shots.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Body;
template <class T>
class Describe;
}  // namespace engine

namespace game {

class EscortFollower : public engine::Component {
public:
    static constexpr float kDiveFloor = 1;  // above the bottom of the view, for the ship to be dived at

    // The flock, design data.
    float speed = 0;         // every steering step ends at this speed
    float targetOffSet = 0;  // stand-off short of the anchor, along the escort's heading
    float seekStrength = 0;
    float arrivalRadius = 0;
    float sepRadius = 0;
    float sepStrength = 0;

    bool canInvoke = false;  // a carrier's wake; the next frame step starts a dive chain
    bool onDestroy = false;  // the self-destruction has begun

    engine::Ref<engine::Body> rb;
    engine::Ref<engine::Object> target;  // the anchor, found once at creation
    engine::Ref<engine::Object> player;
    engine::Vec3 positionStart;  // where every return of the chain goes

    void onCreate() override;
    void physicsStep(float step) override;
    void frameStep(float dt) override;

    // One step of the flocking law; nothing once the anchor is gone.
    void steer();

    engine::Routine RandomMove();
    engine::Routine ReturnMove();
    engine::Routine Destroy();

    engine::Object* shield() const { return shield_.get(); }

protected:
    // The shared fields, routines and load checks, for the kinds' describe functions (EscortDescribe.h).
    template <class T>
    static void describeFlock(engine::Describe<T>& d, const char* shieldField);

    // The kind's own shield object, under the field name the kind gives it.
    engine::Ref<engine::Object> shield_;

    // An escort of this same kind: only those push each other apart.
    virtual bool sameKind(const engine::Object& o) const = 0;
    // Creation steps of the kind, after the common ones, and the start of its shot routine.
    virtual void createKind() {}
    virtual void startShots() = 0;
    virtual bool steersEveryPhysicsStep() const { return true; }
    // Runs between the anchor check and the ship search of every frame step.
    virtual void everyFrame() {}
    // After the wake, at the end of every frame step.
    virtual void afterWake() {}
    // What follows a finished return: by default a rest, then the next dive.
    virtual bool volleyAfterReturn() const { return false; }
    virtual float returnWait() const;
};

}  // namespace game

namespace game {

// Makes an escort class a kind of its own for the flock: it is pushed apart only by escorts of its class.
template <class Self, class Base = EscortFollower>
class EscortKind : public Base {
protected:
    bool sameKind(const engine::Object& o) const override { return o.getComponent<Self>() != nullptr; }
};

}  // namespace game
