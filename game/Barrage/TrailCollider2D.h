#pragma once
// A trail that hurts: besides the drawn trail it keeps a strip of vertex pairs along the path its object
// flew, narrows them with age, and casts a line across each quad of the strip against the "Player" and
// "Enemy" layers. Everything the strip crosses is told, in every frame the strip changes, that it touched
// this object, as a trigger contact would tell it.

#include <deque>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/material.h"
#include "engine/render/trail.h"
#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
class Transform;
}  // namespace engine

namespace game {

class TrailCollider2D : public PausableObject {
public:
    // One edge point of the strip, placed sideways from its path point.
    class Vertex {
    public:
        Vertex(engine::Vec3 position, engine::Vec3 centerPosition, engine::Vec3 derivedDirection);

        engine::Vec3 centerPosition;
        engine::Vec3 derivedDirection;  // unit, from the path point to the vertex
        double creationTime;

        engine::Vec3 Position() const { return position_; }
        void Position(engine::Vec3 p) { position_ = p; }
        double TimeAlive() const;
        void AdjustWidth(float width) { position_ = centerPosition + derivedDirection * width; }

    private:
        engine::Vec3 position_;
    };

    engine::render::Material trailMaterial;
    float lifeTime = 1;  // seconds a pair lives, and the drawn trail's time
    float widthStart = 1;
    float widthEnd = 1;
    float vertexDistanceMin = 0.1f;  // travel before a new pair

    static void describe(engine::Describe<TrailCollider2D>& d);

    void ChangeTrailMaterial(const engine::render::Material& material);
    void ChangeColliderTrigger(bool /*isTrigger*/) {}
    void ChangeColliderEnabled(bool /*enabled*/) {}

    void onCreate() override;
    void UpdateProcess() override;

    std::size_t pairCount() const { return leftVertices.size(); }
    const std::deque<Vertex>& left() const { return leftVertices; }
    const std::deque<Vertex>& right() const { return rightVertices; }
    // Line casts made by the last collision pass.
    int lastCasts() const { return casts_; }

private:
    bool TryAddVertices();
    bool TryRemoveVertices();
    void SetVertexWidths();
    void SetMesh();
    void tellCrossed();

    float changeTime = 0;  // age at which a pair starts to narrow
    engine::Vec3 renderDirection{0, 0, -1};
    bool pausing = false;
    engine::Transform* trans = nullptr;
    std::deque<engine::Vec3> centerPositions;  // newest first, one more than there are pairs
    std::deque<Vertex> leftVertices, rightVertices;
    engine::Ref<engine::render::Trail> trail;

    int casts_ = 0;
    std::vector<engine::Vec2> points_;
    std::vector<engine::RayHit> hits_;
    std::vector<engine::Ref<engine::Collider>> crossed_;
    bool toldGone_ = false;
};

}  // namespace game
