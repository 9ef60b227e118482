#pragma once
// The common part of everything the camera draws: sprites, lines, trails and particles. Each has a sorting
// layer and an order within it, a material, and world bounds. While enabled on an active object it is listed
// with the world's render system, which draws the list back to front.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/run_state.h"
#include "engine/render/sorting.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::render {

class RenderSystem;

class Drawable : public Component {
public:
    enum class Kind { Sprite, Line, Trail, Particles };

    SortingLayer sortingLayer = SortingLayer::Default;
    std::int32_t order = 0;
    Material material;

    virtual Kind kind() const = 0;
    // What the drawing covers in world space, the same in every build.
    virtual Bounds bounds() const = 0;

    // By its data name; false (logged) for an unknown layer, which leaves the layer as it was.
    bool setSortingLayer(std::string_view name);

    // Derived classes that override these call them.
    void onEnable() override;
    void onDisable() override;
    ~Drawable() override;

protected:
    // The fields every drawable shares.
    template <class T>
    static void describeDrawable(Describe<T>& d);

private:
    friend class RenderSystem;
    struct Listing {
        RenderSystem* system = nullptr;
        std::size_t slot = 0;
        std::uint64_t sequence = 0;  // when it was listed: the last tie-break of the drawing order
        static constexpr std::size_t kNotAdvancing = SIZE_MAX;
        std::size_t advancingSlot = kNotAdvancing;  // place among the trails and particles
    };
    RunState<Listing> listing_;
};

}  // namespace engine::render
