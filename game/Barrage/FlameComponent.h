#pragma once
// A flame: its bullet grows from startScale to endScale, then fades out while it brakes, and is gone at
// lifeTime; it climbs over the other bullets as it burns. A boom is a flame that stands still.

#include "engine/core/sibling_ref.h"
#include "engine/render/sprite.h"
#include "game/Barrage/BulletComponent.h"
#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
}  // namespace engine

namespace game {

class FlameComponent : public PausableObject {
public:
    float startScale = 0.3f;
    float endScale = 1.4f;
    float lifeTime = 1.8f;   // seconds until the object goes
    float scaleTime = 1.4f;  // seconds of growth; the fade takes the rest
    float afterAcceleration = -1;

    static void describe(engine::Describe<FlameComponent>& d);
    void start() override;
    void UpdateProcess() override;
    virtual void UpdateProcess(float deltaTime);

protected:
    template <class T>
    static void describeFlame(engine::Describe<T>& d);
    BulletComponent* bullet() const;

private:
    float timer = 0;
    engine::SiblingRef<BulletComponent> bullet_;
    engine::SiblingRef<engine::render::Drawable> renderer_;
    engine::SiblingRef<engine::render::Sprite> sprite_;
};

class BoomComponent : public FlameComponent {
public:
    static void describe(engine::Describe<BoomComponent>& d);
    void start() override;
};

}  // namespace game
