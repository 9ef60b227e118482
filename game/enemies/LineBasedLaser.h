#pragma once
// The beam of every laser, the ship's and the enemies': each frame it scrolls its texture, may turn toward
// a target, casts one ray along its right axis and hands what the ray hits to that object's laser-hit
// handler (by tag, see LaserHitDispatch), then stretches the drawn beam to the hit point or to its default
// length. Owners switch the laser object on and off; the handlers do all the damage.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layer.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"
#include "engine/render/line.h"
#include "engine/render/particles.h"
#include "engine/render/sorting.h"
#include "engine/ui/event.h"

namespace engine {
template <class T>
class Describe;
}

namespace game::Quorvex {

class LineBasedLaser : public engine::Component {
public:
    engine::Ref<engine::render::Line> laserLineRendererArc;  // optional wavy arc along the beam
    engine::Ref<engine::render::Line> laserLineRenderer;     // the beam; its point 1 is the beam's end
    int laserArcSegments = 20;  // arc points, and the beam's default length in world units
    bool laserActive = false;
    bool ignoreCollisions = false;
    engine::Ref<engine::Object> targetGo;
    float laserTexOffsetSpeed = 1;
    engine::Ref<engine::render::Particles> hitSparkParticleSystem;
    float laserArcMaxYDown = 0, laserArcMaxYUp = 0;
    float maxLaserRaycastDistance = 20;
    bool laserRotationEnabled = false;
    bool lerpLaserRotation = false;
    float turningRate = 3;
    float collisionTriggerInterval = 0.25f;
    std::vector<engine::Layer> mask;  // the layers the ray can hit
    engine::render::SortingLayer sortLayer = engine::render::SortingLayer::Default;
    int sortOrder = 0;
    // Raised at most once per collisionTriggerInterval of scaled time while the beam hits.
    engine::ui::Event<engine::RayHit> OnLaserHitTriggered;
    bool useArc = false;
    engine::RayHit hit;  // the last ray's result

    static void describe(engine::Describe<LineBasedLaser>& d);
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void frameStep(float dt) override;

    void SetLaserState(bool on);
    engine::Routine HitTrigger(float interval, engine::RayHit hitEvent);

    // The ship's own beam hurts enemies; every other beam hurts the ship.
    bool isShipBeam() const;
    bool waitingForTrigger() const { return waitingForTriggerTime; }

private:
    // Where the ray goes this frame (after any turn toward the target).
    engine::Vec2 aim(float dt);
    void endAtHit(const engine::RayHit& at);
    void defaultLength();
    void setArcPoints(float length, bool useHitPoint);
    void setBeamLength(float length);
    void warnOnce(std::uint32_t what, const char* text);

    engine::Ref<engine::Object> gameObjectCached;
    float laserAngle = 0;  // radians in [0, 2π)
    float laserTextureOffset = 0;
    float laserTextureXScale = 1;
    float startLaserTextureXScale = 1;
    int startLaserSegmentLength = 20;
    bool waitingForTriggerTime = false;
    engine::LayerMask layers_ = 0;
    std::uint32_t warned_ = 0;
};

}  // namespace game::Quorvex
