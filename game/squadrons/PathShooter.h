#pragma once
// The follow-and-aim path shooters: they loop the points of their template for their whole life, flying
// upright, and every few seconds may stop to face the ship and fire. `Enemy_26_Path_III` fires three aimed
// volleys; `Enemy_28` and `Enemy_28_III` five volleys with muzzle flashes, straight from their muzzles while
// they face the ship. The three differ only in values, one of them how their seek step is reckoned.
//
// The seek step toward P = pathPoints[index], speed s, seek strength k: d = normalise(P − position), the
// desired velocity d × s (× frame time for the _III kinds, whose d also counts the position's z); steer =
// normalise(desired − v); the body's velocity = normalise(v + steer × k) × s × frame time; the position
// moves straight toward (P, 0) by at most s × frame time; strictly inside the arrival range the next point
// comes, in order, back to the first after the last.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "game/enemies/PooledShot.h"

namespace engine {
class Body;
template <class T>
class Describe;
namespace render {
class Animator;
}
}  // namespace engine

namespace game {

struct PathShooterKind {
    bool seekPerFrame;  // d over x, y and the position's z; the desired velocity times the frame time
    const char* routine;
    int volleys;
    bool animated;  // the "Shot_28" bool and its 0.25 s, muzzle flashes, bullets straight from the muzzles
};

class PathShooter : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> pointSpawn;  // muzzle points
    std::vector<engine::Vec2> pathPoints;
    float speed = 1;
    float pointsPathRange = 0.1f;
    float seekStrength = 1;
    int shotChange = 0;                  // percent
    engine::TemplateRef effectSpawn_28;  // kept with the design; the pools supply flashes and bullets
    engine::TemplateRef bullet_28;

    int currentPointIndex = 0;
    engine::Ref<engine::Body> rb;
    engine::Ref<engine::render::Animator> anim;
    engine::Ref<engine::Object> player;  // the ship, looked up every frame
    bool isPath = false;
    bool canAttak = false;

    void start() override;
    void frameStep(float dt) override;

    engine::Routine BulletSpawn();

protected:
    explicit PathShooter(const PathShooterKind& kind) : kind_(&kind) {}

    template <class T>
    static void describeShooter(engine::Describe<T>& d, const char* suffix);

private:
    void seekStep(float dt);
    void volley();

    const PathShooterKind* kind_;
};

class Enemy_26_Path_III final : public PathShooter {
public:
    Enemy_26_Path_III();
    static void describe(engine::Describe<Enemy_26_Path_III>& d);
};

class Enemy_28 final : public PathShooter {
public:
    Enemy_28();
    static void describe(engine::Describe<Enemy_28>& d);
};

class Enemy_28_III final : public PathShooter {
public:
    Enemy_28_III();
    static void describe(engine::Describe<Enemy_28_III>& d);
};

}  // namespace game
