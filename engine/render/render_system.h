#pragma once
// The world's drawing list. Every enabled drawable on an active object and every camera is listed here; at
// the render step (step 9) trails and particles advance in both builds, then the backend, if the build has
// one (the desktop window), draws. Headless runs have no backend: the same state, nothing drawn.
//
// Drawing order, back to front: sorting layer, then order within the layer, then the farther z first, then
// the one listed first. The sorted list is rebuilt into the same memory on each request.

#include <cstdint>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/sorting.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera;
class Drawable;
class RenderSystem;

// What the desktop window implements.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void drawFrame(RenderSystem& system) = 0;
};

class RenderSystem : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of this world, if it has one.
    static RenderSystem* of(World& world);

    World& world() const { return world_; }
    void setBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }

    // Step 9.
    void render() override;

    // Back to front; valid until a drawable is switched on or off.
    const std::vector<Drawable*>& sortedDrawables();
    std::size_t drawableCount() const { return drawables_.size(); }
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

    // For drawables and cameras, as they are switched on and off.
    void add(Drawable& d);
    void remove(Drawable& d);
    void add(Camera& c);
    void remove(Camera& c);

private:
    World& world_;
    RenderBackend* backend_ = nullptr;
    struct SortKey {
        SortingLayer layer;
        std::int32_t order;
        float z;
        std::uint64_t sequence;
        Drawable* drawable;
    };
    std::vector<Drawable*> drawables_;  // unordered; each knows its slot
    // The trails and particles among them, which advance every frame, so that the render step need not read
    // every sprite.
    std::vector<Drawable*> advancing_;
    std::vector<SortKey> keys_;
    std::vector<Drawable*> sorted_;
    std::vector<Camera*> cameras_;  // in the order they were switched on
    std::uint64_t nextSequence_ = 1;
};

}  // namespace engine::render
