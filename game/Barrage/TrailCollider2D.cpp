/*
 * Builds a strip of left and right vertices behind a moving object and uses it for hits. Each
 * frame adds a pair if the object has moved far enough and drops the pairs that are too old; only
 * when one of these happened are the widths updated, the lines cast and the crossed colliders
 * told. The vertex deques run newest first and must grow and shrink together, as the code pairs
 * them by index. The onCreate method must come before the first frame step, because it sets the
 * transform pointer and the first path point.
 */
#include "game/Barrage/TrailCollider2D.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_message.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite_name_codec.h"
#include "engine/render/trail.h"

namespace game {
namespace {

// Returns a zero vector for a length at or below the epsilon instead of dividing by it.
engine::Vec3 normalized(engine::Vec3 v) {
    float len = v.length();
    return len > engine::kNormaliseEpsilon ? v * (1 / len) : engine::Vec3{};
}

engine::Vec3 crossProduct(engine::Vec3 a, engine::Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double now() {
    return engine::gameTime().time();
}

}  // namespace

TrailCollider2D::Vertex::Vertex(engine::Vec3 position, engine::Vec3 center, engine::Vec3 direction)
    : centerPosition(center), derivedDirection(direction), creationTime(now()), position_(position) {}

double TrailCollider2D::Vertex::TimeAlive() const {
    return now() - creationTime;
}

void TrailCollider2D::describe(engine::Describe<TrailCollider2D>& d) {
    using T = TrailCollider2D;
    d.field("trailMaterial", &T::trailMaterial)
        .field("lifeTime", &T::lifeTime)
        .field("widthStart", &T::widthStart)
        .field("widthEnd", &T::widthEnd)
        .field("vertexDistanceMin", &T::vertexDistanceMin);
    d.check([](const T& t) -> std::string {
        // Pairs narrow over lifeTime and the texture repeats along the strip per widthStart.
        if (t.lifeTime <= 0) return "lifeTime must be above 0";
        if (t.widthStart == 0) return "widthStart must not be 0";
        return {};
    });
}

void TrailCollider2D::ChangeTrailMaterial(const engine::render::Material& material) {
    trailMaterial = material;
    // SetMesh stretches the texture scale with the strip's length, so the texture has to repeat to
    // tile along it.
    trailMaterial.wrap = engine::render::Wrap::Repeat;
}

void TrailCollider2D::onCreate() {
    auto& circle = object().addComponent<engine::CircleCollider>();
    // Contacts are reported by tellCrossed, which needs a collider on this object to name as the
    // one that touched.
    circle.setEnabled(false);
    auto& t = object().addComponent<engine::render::Trail>();
    t.material = trailMaterial;
    t.startWidth = widthStart;
    t.endWidth = widthEnd;
    t.time = lifeTime;
    trail = t;
    trans = &transform();
    // The starting point has no vertex pair. It gives TryAddVertices a point to measure from and
    // keeps this deque one longer than the others.
    centerPositions.assign(1, trans->position());
    leftVertices.clear();
    rightVertices.clear();
    if (auto* first = object().getComponent<engine::render::Drawable>())
        first->material.wrap = engine::render::Wrap::Repeat;
}

void TrailCollider2D::UpdateProcess() {
    if (pausing) return;
    const bool added = TryAddVertices();
    const bool removed = TryRemoveVertices();
    if (!added && !removed) return;
    // With equal widths the vertices already stand at the right distance from the path.
    if (widthStart != widthEnd) SetVertexWidths();
    SetMesh();
}

bool TrailCollider2D::TryAddVertices() {
    const engine::Vec3 p = trans->position();
    const engine::Vec3 h = centerPositions.front();
    const engine::Vec3 step = p - h;
    // Compares squares, which spares a root. Travel counts from the last stored path point, not
    // from the last frame, so slow movement adds up until it makes a pair.
    if (step.x * step.x + step.y * step.y + step.z * step.z <= vertexDistanceMin * vertexDistanceMin)
        return false;
    // The side is at right angles to the flight: for a step straight up it is (1, 0, 0), so at
    // width 1 the left vertex lies 0.5 to the left of the path and the right one 0.5 to the right.
    const engine::Vec3 side = crossProduct(renderDirection, normalized(step));
    const engine::Vec3 l = p - side * (widthStart / 2);
    const engine::Vec3 r = p + side * (widthStart / 2);
    leftVertices.emplace_front(l, p, normalized(l - p));
    rightVertices.emplace_front(r, p, normalized(r - p));
    centerPositions.push_front(p);
    return true;
}

bool TrailCollider2D::TryRemoveVertices() {
    const double t = now();
    bool removed = false;
    // The oldest pairs are at the back, so the loop can stop at the first young one. Even when
    // every pair goes, one path point remains for the next front().
    while (!leftVertices.empty() && t - leftVertices.back().creationTime > lifeTime) {
        leftVertices.pop_back();
        rightVertices.pop_back();
        centerPositions.pop_back();
        removed = true;
    }
    return removed;
}

void TrailCollider2D::SetVertexWidths() {
    const double t = now();
    for (std::size_t i = 0; i < leftVertices.size(); ++i) {
        const float age = static_cast<float>(t - leftVertices[i].creationTime);
        if (age <= changeTime) continue;
        // Narrows linearly with age: from width 1 to 0 over a lifeTime of 1, a pair aged 0.25 is
        // 0.75 wide, each vertex 0.375 from the path. Expired pairs are already gone, so the width
        // does not run past widthEnd. AdjustWidth starts from the path point, so repeated calls do
        // not add up.
        const float w = widthStart - (widthStart - widthEnd) * (age - changeTime) / (lifeTime - changeTime);
        leftVertices[i].AdjustWidth(w / 2);
        rightVertices[i].AdjustWidth(w / 2);
    }
}

void TrailCollider2D::SetMesh() {
    casts_ = 0;
    // Without a pair there is nothing to cast, and nobody is told.
    if (centerPositions.size() < 2) return;
    const std::size_t n = leftVertices.size();
    points_.clear();
    float length = 0;
    engine::Vec3 lastMid;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vec3 l = leftVertices[i].Position(), r = rightVertices[i].Position();
        // Pair i takes places 2i and 2i + 1, which the casts below rely on: three pairs give two
        // casts, from point 1 to 2 and from 3 to 4. A single pair gives none.
        points_.push_back(l.xy());
        points_.push_back(r.xy());
        const engine::Vec3 mid = (l + r) * 0.5f;
        if (i > 0) length += (mid - lastMid).length();
        lastMid = mid;
    }
    if (engine::render::Trail* t = trail.get()) t->material.textureScale = {length / widthStart, 1};

    static const engine::LayerMask mask = engine::layerMask({"Player", "Enemy"});
    // Several diagonals can hit the same collider; listing it once means it is told once per pass.
    crossed_.clear();
    // One diagonal per quad: from right vertex i to left vertex i + 1.
    for (std::size_t j = 1; j + 2 < 2 * n; j += 2) {
        engine::lineCast(points_[j], points_[j + 1], hits_, mask);
        ++casts_;
        for (const engine::RayHit& hit : hits_)
            // Never its own object: a contact never pairs an object with itself.
            if (&hit.collider->object() != &object() &&
                std::find(crossed_.begin(), crossed_.end(), hit.collider) == crossed_.end())
                crossed_.push_back(hit.collider);
    }
    tellCrossed();
}

void TrailCollider2D::tellCrossed() {
    auto* self = object().getComponent<engine::Collider>();
    if (!self) return;
    for (const engine::Ref<engine::Collider>& ref : crossed_) {
        // Looked up again just before each message, since the handling of an earlier one may have
        // removed this collider. A missing one is skipped and the rest are still told; the warning
        // appears once per component.
        engine::Collider* c = ref.get();
        if (!c || c->object().destroyRequested()) {
            if (!toldGone_) {
                toldGone_ = true;
                engine::log::warning("TrailCollider2D on \"" + object().path() +
                                     "\": a collider it crossed is gone before its contact; skipped");
            }
            continue;
        }
        engine::sendTriggerEnter(c->object(), *self);
    }
}

}  // namespace game
