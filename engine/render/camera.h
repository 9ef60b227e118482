#pragma once
// The orthographic camera. A "Camera" component on a scene object shows the world around the object's x and y
// (the scenes put it at z -10, facing the scene: a larger z is farther away); the first enabled one on an
// active object is the main camera. The screen is a portrait 540 x 960 logical
// pixels (the window may scale it) and the camera shows orthographicSize world units above and below its
// centre. Viewport (0, 0) is the bottom-left corner and (1, 1) the top-right; screen pixels have their origin
// at the bottom-left too.
//
//     {"component": "Camera", "fields": {"orthographicSize": 5, "background": "#050814"}}

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace engine {
class World;
template <class T>
class Describe;
}  // namespace engine

namespace engine::render {

inline constexpr float kScreenWidth = 540.0f;
inline constexpr float kScreenHeight = 960.0f;

// What a camera sees, as plain values.
struct CameraView {
    Vec2 position{0, 0};
    float z = -10;
    float rotation = 0;  // degrees, counter-clockwise
    float orthographicSize = 5;
    float nearClip = 0.3f;
    float farClip = 1000;

    // Width over height of the screen.
    static constexpr float aspect() { return kScreenWidth / kScreenHeight; }
    float halfHeight() const { return orthographicSize; }
    float halfWidth() const { return orthographicSize * aspect(); }

    Vec2 viewportToWorld(Vec2 viewport) const;
    Vec2 worldToViewport(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const { return viewportToWorld(screenToViewport(screen)); }
    Vec2 worldToScreen(Vec2 world) const { return viewportToScreen(worldToViewport(world)); }
    static constexpr Vec2 viewportToScreen(Vec2 v) { return {v.x * kScreenWidth, v.y * kScreenHeight}; }
    static constexpr Vec2 screenToViewport(Vec2 s) { return {s.x / kScreenWidth, s.y / kScreenHeight}; }
    // The box the camera sees, from the near to the far clip plane (half depth (near + far) / 2 around
    // z + (near + far) / 2), unrotated.
    Bounds bounds() const;
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    float nearClip = 0.3f;
    float farClip = 1000;
    Color background{0, 0, 0, 1};  // what the window shows where nothing is drawn

    CameraView view() const;
    // The main camera: the first enabled one on an active object; none when the scene has no camera.
    static Camera* main(World& world);

    void onEnable() override;
    void onDisable() override;
    ~Camera() override;
    static void describe(Describe<Camera>& d);
};

// The main camera's view, or the default view (centred at the origin, size 5) when the scene has no camera.
CameraView mainView(World& world);
CameraView mainView();

}  // namespace engine::render
