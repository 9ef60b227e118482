/*
 * Keeps the list of switched-on animators and advances them in order. Each listed animator holds a
 * pointer back to the system and its slot in the list, so remove() needs no search. A removal
 * during the walk leaves a null that compact() closes afterwards.
 */
#include "engine/render/animation_system.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"

namespace engine::render {
namespace {

AnimationSystem* current = nullptr;

}  // namespace

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    current = this;
}

AnimationSystem::~AnimationSystem() {
    // An animator that outlives the system would otherwise call remove() on a destroyed object.
    for (Animator* a : animators_)
        if (a) a->run_->system = nullptr;
    if (current == this) current = nullptr;
}

AnimationSystem* AnimationSystem::of(World& world) {
    return current && &current->world_ == &world ? current : nullptr;
}

void AnimationSystem::add(Animator& a) {
    if (a.run_->system) return;
    a.run_->system = this;
    a.run_->slot = animators_.size();
    animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    if (a.run_->system != this) return;
    animators_[a.run_->slot] = nullptr;
    a.run_->system = nullptr;
    holes_ = true;
    // Compacting during the walk would shift entries under its index and skip an animator.
    if (!walking_) compact();
}

void AnimationSystem::compact() {
    if (!holes_) return;
    holes_ = false;
    std::size_t w = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        // Slots must follow the move: in [A, null, C], C goes from slot 2 to 1.
        a->run_->slot = w;
        animators_[w++] = a;
    }
    animators_.resize(w);
}

void AnimationSystem::animate(float dt) {
    walking_ = true;
    // Animators switched on by an event during this walk join it.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        world_.guarded(*a, "animation", [&] { a->advance(a->unscaledTime ? Time::kFrameStep : dt); });
    }
    walking_ = false;
    compact();
}

}  // namespace engine::render
