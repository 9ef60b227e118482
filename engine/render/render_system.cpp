/*
 * Keeps the lists of enabled drawables and cameras, sorts the drawables for drawing and runs the
 * render step. Each drawable stores its own slots in these lists, so leaving needs no search, but
 * the slots must be updated whenever an entry moves. Trails and particles are also in a second
 * list, which render() advances before the backend draws.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/particles.h"
#include "engine/render/trail.h"

namespace engine::render {
namespace {

// The core allows one world at a time; its render system is found without a search.
RenderSystem* current = nullptr;

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
    current = this;
}

RenderSystem::~RenderSystem() {
    // Drawables may outlive the system; with the pointer cleared, their destructors do not call
    // back into it.
    for (Drawable* d : drawables_)
        d->listing_->system = nullptr;
    // A system made later may have taken this place already, and it must stay.
    if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::of(World& world) {
    return current && &current->world_ == &world ? current : nullptr;
}

void RenderSystem::add(Drawable& d) {
    // Listing twice would leave a stale entry behind; the first place and sequence number stand.
    if (d.listing_->system) return;
    d.listing_->system = this;
    d.listing_->slot = drawables_.size();
    d.listing_->sequence = nextSequence_++;
    drawables_.push_back(&d);
    d.listing_->advancingSlot = Drawable::Listing::kNotAdvancing;
    if (d.kind() == Drawable::Kind::Trail || d.kind() == Drawable::Kind::Particles) {
        d.listing_->advancingSlot = advancing_.size();
        advancing_.push_back(&d);
    }
}

void RenderSystem::remove(Drawable& d) {
    if (d.listing_->system != this) return;
    std::size_t slot = d.listing_->slot;
    // The last entry fills the gap: taking B from A, B, C, D leaves A, D, C, with D's slot now 1.
    // The list order is therefore no guide to age, which is why ties are settled by sequence.
    drawables_[slot] = drawables_.back();
    drawables_[slot]->listing_->slot = slot;
    drawables_.pop_back();
    if (std::size_t a = d.listing_->advancingSlot; a != Drawable::Listing::kNotAdvancing) {
        advancing_[a] = advancing_.back();
        advancing_[a]->listing_->advancingSlot = a;
        advancing_.pop_back();
        d.listing_->advancingSlot = Drawable::Listing::kNotAdvancing;
    }
    d.listing_->system = nullptr;
}

void RenderSystem::add(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void RenderSystem::remove(Camera& c) {
    std::erase(cameras_, &c);
}

const std::vector<Drawable*>& RenderSystem::sortedDrawables() {
    keys_.clear();
    // Keys are copied out first, so the comparisons need not look up transforms. The returned list
    // is reused and is overwritten by the next call.
    for (Drawable* d : drawables_)
        keys_.push_back({d->sortingLayer, d->order, d->transform().position().z, d->listing_->sequence, d});
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // a larger z is farther from the camera
        return a.sequence < b.sequence;
    });
    sorted_.clear();
    for (const SortKey& k : keys_)
        sorted_.push_back(k.drawable);
    return sorted_;
}

void RenderSystem::render() {
    const double now = world_.time().time();
    const float dt = world_.time().deltaTime();
    // Trails take the absolute time and particles the step. Nothing may be listed or removed
    // during this loop, as that would upset the iteration. It also runs without a backend, so
    // effects keep their state when nothing is drawn.
    for (Drawable* d : advancing_) {
        if (d->kind() == Drawable::Kind::Trail)
            static_cast<Trail*>(d)->advance(now);
        else if (d->kind() == Drawable::Kind::Particles)
            static_cast<Particles*>(d)->advance(dt);
    }
    if (backend_) backend_->drawFrame(*this);
}

}  // namespace engine::render
