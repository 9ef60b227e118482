/*
 * Resolves sorting layer names and keeps a drawable's place in the render system's list in step
 * with its being enabled.
 */
#include "engine/render/drawable.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace engine::render {

bool Drawable::setSortingLayer(std::string_view name) {
    auto layer = sortingLayerFromName(name);
    if (!layer) {
        log::error("no sorting layer \"" + std::string(name) +
                   "\" (Background, Meddlground, Default, Foreground)");
        return false;
    }
    sortingLayer = *layer;
    return true;
}

void Drawable::onEnable() {
    if (RenderSystem* rs = RenderSystem::of(world())) rs->add(*this);
}

void Drawable::onDisable() {
    // Goes by the system that listed it, not the world's; the pointer is null once removed or once
    // that system is gone.
    if (listing_->system) listing_->system->remove(*this);
}

Drawable::~Drawable() {
    if (listing_->system) listing_->system->remove(*this);
}

}  // namespace engine::render
