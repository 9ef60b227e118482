/*
 * Runs the beam frame by frame: frameStep scrolls the texture, lets aim turn the object and choose
 * the ray's direction, casts the ray, then finishes in endAtHit or defaultLength. Both size the
 * beam through setBeamLength and shape the arc through setArcPoints. They share laserArcSegments:
 * endAtHit overwrites it with a count taken from the hit distance, and defaultLength restores the
 * count start() saved, so start() has to run before the first frame. HitTrigger runs beside this
 * as a routine and limits how often the event is raised.
 */
#include "game/enemies/LineBasedLaser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/Player_Script.h"
#include "game/enemies/LaserHitDispatch.h"

namespace game::Quorvex {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kArcStep = 1.2f;  // arc points sit this far apart along the beam

// Bits of what has been reported once already; the low ones are dispatch rows.
constexpr std::uint32_t kNoArc = 1u << 20, kNoSpark = 1u << 21, kNoTarget = 1u << 22;

const engine::Name& hitTriggerName() {
    static const engine::Name name("HitTrigger");
    return name;
}

}  // namespace

void LineBasedLaser::describe(engine::Describe<LineBasedLaser>& d) {
    using L = LineBasedLaser;
    d.field("laserLineRendererArc", &L::laserLineRendererArc)
        .field("laserLineRenderer", &L::laserLineRenderer)
        .field("laserArcSegments", &L::laserArcSegments)
        .field("laserActive", &L::laserActive)
        .field("ignoreCollisions", &L::ignoreCollisions)
        .field("targetGo", &L::targetGo)
        .field("laserTexOffsetSpeed", &L::laserTexOffsetSpeed)
        .field("hitSparkParticleSystem", &L::hitSparkParticleSystem)
        .field("laserArcMaxYDown", &L::laserArcMaxYDown)
        .field("laserArcMaxYUp", &L::laserArcMaxYUp)
        .field("maxLaserRaycastDistance", &L::maxLaserRaycastDistance)
        .field("laserRotationEnabled", &L::laserRotationEnabled)
        .field("lerpLaserRotation", &L::lerpLaserRotation)
        .field("turningRate", &L::turningRate)
        .field("collisionTriggerInterval", &L::collisionTriggerInterval)
        .field("mask", &L::mask)
        .field("sortLayer", &L::sortLayer, engine::render::sortingLayerNames())
        .field("sortOrder", &L::sortOrder)
        .field("useArc", &L::useArc);
    // Two points are demanded because setBeamLength writes point 1, and a negative segment count
    // would end up as a point count and a length.
    d.check([](const L& l) -> std::string {
        const engine::render::Line* beam = l.laserLineRenderer.get();
        if (!beam) return "field \"laserLineRenderer\" must name the beam's line";
        if (beam->pointCount() < 2) return "field \"laserLineRenderer\": the beam's line needs 2 points";
        if (l.laserArcSegments < 0) return "field \"laserArcSegments\" must not be negative";
        return {};
    });
}

// The mask list is folded into one bit set here, once; a change to mask after creation does not
// reach the ray.
void LineBasedLaser::onCreate() {
    layers_ = 0;
    for (engine::Layer l : mask)
        layers_ |= engine::maskOf(l);
}

void LineBasedLaser::onEnable() {
    gameObjectCached = &object();
    if (engine::render::Line* arc = laserLineRendererArc.get()) arc->setPointCount(laserArcSegments);
}

void LineBasedLaser::onDisable() {
    // Switching the object off ends the trigger routine mid-wait; the next hit after a switch-on may raise
    // the event again.
    waitingForTriggerTime = false;
}

void LineBasedLaser::start() {
    if (engine::render::Line* beam = laserLineRenderer.get())
        startLaserTextureXScale = beam->material.textureScale.x;
    // Saved because endAtHit replaces laserArcSegments with a count that follows the hit distance,
    // and defaultLength needs the configured one back.
    startLaserSegmentLength = laserArcSegments;
    for (engine::render::Line* line : {laserLineRenderer.get(), laserLineRendererArc.get()}) {
        if (!line) continue;
        line->sortingLayer = sortLayer;
        line->order = sortOrder;
    }
}

// Asks the ship above this object in the tree first, then the singleton ship, so a beam that is
// not parented to its ship is still recognised. Being under a ship is not enough: its laser must
// be this very object.
bool LineBasedLaser::isShipBeam() const {
    Player_Script* owner = object().getComponentInParent<Player_Script>();
    if (owner && owner->laser == &object()) return true;
    Player_Script* ship = Player_Script::singleton.get();
    return ship && ship->laser == &object();
}

// Switches the beam, arc and spark together, each only if it is named. The arc comes on here even
// when useArc is false; endAtHit or defaultLength then sets it by useArc.
void LineBasedLaser::SetLaserState(bool on) {
    laserActive = on;
    if (engine::render::Line* beam = laserLineRenderer.get()) beam->setEnabled(on);
    if (engine::render::Line* arc = laserLineRendererArc.get()) arc->setEnabled(on);
    if (engine::render::Particles* spark = hitSparkParticleSystem.get()) spark->setEmitting(on);
}

void LineBasedLaser::frameStep(float dt) {
    engine::render::Line* beam = laserLineRenderer.get();
    // gameObjectCached is filled by onEnable, so nothing is drawn or cast before the object has
    // been enabled once.
    if (!gameObjectCached || !laserActive || !beam) return;

    // The offset is applied before it is advanced, so the first frame shows the texture unshifted.
    // At speed 1 a step of 0.02 s lowers the offset by 0.02, and a paused step of 0 leaves it
    // still.
    beam->material.textureOffset = {laserTextureOffset, 0};
    laserTextureOffset -= dt * laserTexOffsetSpeed;

    // Aiming comes before the cast because it may turn the object, and the ray has to follow this
    // frame's heading.
    engine::Vec2 direction = aim(dt);
    hit = engine::rayCast(transform().position().xy(), direction, maxLaserRaycastDistance, layers_);
    // With ignoreCollisions set the ray is still cast and stored in hit, but no handler is called
    // and no event is raised.
    if (ignoreCollisions || !hit.collider) {
        defaultLength();
        return;
    }

    // With the game paused the beam is still drawn where it lands, but nothing is hurt.
    bool paused = dt <= 0;
    LaserRow row = dispatchLaserHit(hit, isShipBeam(), !paused);
    if (row.number == 0) return;  // a tag no handler answers: the beam stays as it was
    // The bit is tested here as well as in warnOnce so that the message is not built again every
    // frame. Row numbers have to stay below 20, or their bits would run into kNoArc and the ones
    // above it.
    if (!paused && row.forThisBeam && !row.called && !(warned_ & (1u << row.number))) {
        engine::Collider* c = hit.collider.get();
        warnOnce(1u << row.number,
                 ("the beam hit \"" + (c ? c->object().path() : std::string()) + "\" tagged \"" +
                  std::string(c ? c->tag().str() : "") + "\" without its " + std::string(row.component))
                     .c_str());
    }
    endAtHit(hit);
    // The flag keeps a beam that hits every frame from starting a routine each time: with an
    // interval of 0.25 s the event comes about four times a second.
    if (!paused && !waitingForTriggerTime)
        startRoutine(hitTriggerName(), HitTrigger(collisionTriggerInterval, hit));
}

// Without rotation or a target the ray follows the object's right axis. Otherwise the object is
// turned toward the target first, at once or by degrees, and the direction is taken after that.
engine::Vec2 LineBasedLaser::aim(float dt) {
    if (!laserRotationEnabled) return transform().right();
    engine::Object* target = targetGo.get();
    if (!target) {
        warnOnce(kNoTarget, "no targetGo to turn toward");
        return transform().right();
    }
    engine::Vec2 d = target->transform().position().xy() - transform().position().xy();
    float angle = std::atan2(d.y, d.x);
    // atan2 gives negative angles below the x axis. A target straight below gives about -1.571,
    // which becomes 4.712 radians, or 270 degrees.
    if (angle < 0) angle += 2 * engine::kPi;
    laserAngle = angle;
    float degrees = angle * kRadiansToDegrees;
    if (lerpLaserRotation) {
        // The blend factor is dt * turningRate, so rate 3 and a step of 0.02 s give 0.06. The ray
        // follows the axis as turned so far, not the target itself, so the beam can trail a moving
        // target.
        transform().setRotation(engine::slerpAngle(transform().rotation(), degrees, dt * turningRate));
        return transform().right();
    }
    transform().setRotation(degrees);
    // A target exactly at this object's position gives a zero vector, which is no direction for a
    // ray, so the right axis stands in.
    return d.lengthSquared() > 0 ? d : transform().right();
}

// Moves the beam's end along its local x axis and scales the texture to match: a starting scale of
// 0.5 and a length of 8 give 4.
void LineBasedLaser::setBeamLength(float length) {
    engine::render::Line* beam = laserLineRenderer.get();
    if (!beam) return;
    beam->setPoint(1, {length, 0, 0});
    // The texture repeats once a unit, so its density stays whatever the length.
    laserTextureXScale = startLaserTextureXScale * length;
    beam->material.textureScale = {laserTextureXScale, 1};
}

void LineBasedLaser::endAtHit(const engine::RayHit& at) {
    engine::render::Line* beam = laserLineRenderer.get();
    // Measured from the line's own position, which need not be the ray's origin, because the end
    // point is set in the line's local space.
    float d = engine::distance(beam->transform().position().xy(), at.point);
    setBeamLength(d);
    engine::render::Line* arc = laserLineRendererArc.get();
    if (useArc) {
        if (!arc) {
            warnOnce(kNoArc, "useArc is set but no arc line is named");
        } else {
            if (!arc->enabled()) arc->setEnabled(true);
            // The distance is cut to a whole number of points: 7.8 gives 7, indices 0 to 6.
            // setArcPoints then puts point 5 at 1.2 * 5 = 6.0 and the last one at 7.8, on the hit.
            int n = std::abs(static_cast<int>(d));
            arc->setPointCount(n);
            laserArcSegments = n;
            setArcPoints(d, true);
        }
    } else if (arc && arc->enabled()) {
        arc->setEnabled(false);
    }
    if (engine::render::Particles* spark = hitSparkParticleSystem.get()) {
        spark->transform().setPosition(engine::Vec3{at.point, 0});
        spark->setEmitting(true);
    } else {
        warnOnce(kNoSpark, "no spark to show at the hit");
    }
}

void LineBasedLaser::defaultLength() {
    setBeamLength(static_cast<float>(laserArcSegments));
    engine::render::Line* arc = laserLineRendererArc.get();
    if (useArc && !arc) warnOnce(kNoArc, "useArc is set but no arc line is named");
    if (arc) {
        arc->setEnabled(useArc);
        arc->setPointCount(startLaserSegmentLength);
    }
    laserArcSegments = startLaserSegmentLength;
    if (useArc && arc) setArcPoints(0, false);
    if (engine::render::Particles* spark = hitSparkParticleSystem.get()) spark->setEmitting(false);
}

// Point 0 is left alone, so the arc stays fixed at its start. With fewer than 2 points there is
// nothing to move, which is the case for hits closer than 2 units.
void LineBasedLaser::setArcPoints(float length, bool useHitPoint) {
    engine::render::Line* arc = laserLineRendererArc.get();
    if (!arc || laserArcSegments < 2) return;
    float now = static_cast<float>(world().time().time());
    int last = laserArcSegments - 1;
    for (int i = 1; i <= last; ++i) {
        // A new factor is drawn for each point on each call, so neighbouring points do not swing
        // in step and the arc flickers.
        float r = engine::random().range(0.5f, 1.3f);
        // Upper limit last: limits set the wrong way round give the upper one, never undefined behaviour.
        float y =
            std::min(std::max(std::sin(now * r + static_cast<float>(i)), laserArcMaxYDown), laserArcMaxYUp);
        if (useHitPoint && i == last)
            arc->setPoint(i, {length, 0, 0});
        else
            arc->setPoint(i, {static_cast<float>(i) * kArcStep, y, 0});
    }
}

// The hit is taken by value because the routine outlives the frame, while the member hit is
// overwritten by the next ray. The flag goes up before the event fires, so a listener asking
// waitingForTrigger() already gets true.
engine::Routine LineBasedLaser::HitTrigger(float interval, engine::RayHit hitEvent) {
    waitingForTriggerTime = true;
    OnLaserHitTriggered.fire(hitEvent);
    co_await engine::seconds(interval);
    waitingForTriggerTime = false;
}

// A bit once set is not cleared here, so each kind of message is logged at most once per
// component, even after the object is switched off and on.
void LineBasedLaser::warnOnce(std::uint32_t what, const char* text) {
    if (warned_ & what) return;
    warned_ |= what;
    engine::log::warning(object().path() + ": " + text);
}

}  // namespace game::Quorvex
