#pragma once
// The view box the barrage's bullets leave by: what the main camera sees, from its near to its far plane, and
// the test whether a drawing meets it. Boxes that only touch count as meeting, so a bullet on the edge stays.

#include "engine/render/bounds.h"

namespace engine {
class Object;
namespace render {
class Camera;
class Drawable;
struct CameraView;
}  // namespace render
}  // namespace engine

namespace game {

class Game2D {
public:
    // Shared by every bullet; remade at each screen test.
    static engine::render::Bounds cameraBounds;

    static void MakeCamerBounds(const engine::render::Camera& cam);
    static void MakeCamerBounds(const engine::render::CameraView& view);
    // Whether the drawn box of obj's renderer meets the main camera's view (the default view without a
    // camera). An object without a renderer is never on screen.
    static bool CheckSpriteOnScreen(const engine::Object& obj);
    static bool CheckSpriteOnScreen(const engine::render::Drawable& renderer);
};

}  // namespace game
