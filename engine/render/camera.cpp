/*
 * Converts points between viewport and world space and finds the camera to draw with. A CameraView
 * is a copy of a Camera's settings and its object's place, so it does not follow later moves.
 * Cameras join the render system's list when enabled and leave it when disabled or destroyed; the
 * main camera comes from that system, and the world is searched where there is none.
 */
#include "engine/render/camera.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::render {

Vec2 CameraView::viewportToWorld(Vec2 v) const {
    // At size 5 the half width is 5 * 540 / 960 = 2.8125, so viewport (1, 0.5) becomes (2.8125, 0)
    // before the turn and the shift.
    Vec2 local{(v.x - 0.5f) * 2 * halfWidth(), (v.y - 0.5f) * 2 * halfHeight()};
    return position + rotate(local, rotation);
}

Vec2 CameraView::worldToViewport(Vec2 w) const {
    // Undoes viewportToWorld in reverse order: the shift comes off before the turn, or the point
    // would swing about the world's origin.
    Vec2 local = rotate(w - position, -rotation);
    return {local.x / (2 * halfWidth()) + 0.5f, local.y / (2 * halfHeight()) + 0.5f};
}

Bounds CameraView::bounds() const {
    float depth = (nearClip + farClip) / 2;
    return {{position.x, position.y, z + depth}, {halfWidth(), halfHeight(), depth}};
}

CameraView Camera::view() const {
    CameraView v;
    Vec3 p = transform().position();
    v.position = p.xy();
    v.z = p.z;
    v.rotation = transform().rotation();
    v.orthographicSize = orthographicSize;
    v.nearClip = nearClip;
    v.farClip = farClip;
    return v;
}

Camera* Camera::main(World& world) {
    if (RenderSystem* rs = RenderSystem::of(world)) return rs->mainCamera();
    for (Camera* c : world.findAll<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

void Camera::onEnable() {
    if (RenderSystem* rs = RenderSystem::of(world())) rs->add(*this);
}

void Camera::onDisable() {
    if (RenderSystem* rs = RenderSystem::of(world())) rs->remove(*this);
}

Camera::~Camera() {
    if (World::hasCurrent())
        if (RenderSystem* rs = RenderSystem::of(World::current())) rs->remove(*this);
}

void Camera::describe(Describe<Camera>& d) {
    d.field("orthographicSize", &Camera::orthographicSize)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("background", &Camera::background)
        .check([](const Camera& c) {
            return c.orthographicSize > 0 ? std::string() : std::string("orthographicSize must be above 0");
        });
}

CameraView mainView(World& world) {
    Camera* c = Camera::main(world);
    return c ? c->view() : CameraView{};
}

CameraView mainView() {
    return mainView(World::current());
}

}  // namespace engine::render
