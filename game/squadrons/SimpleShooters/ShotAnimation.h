#pragma once
// The bool an enemy's animator shows its shot with, set when the animator is there.

#include "engine/core/handle.h"
#include "engine/core/names.h"
#include "engine/render/animator.h"

namespace game {

inline void showShot(const engine::Ref<engine::render::Animator>& anim, engine::Name param, bool on) {
    if (engine::render::Animator* a = anim.get()) a->setParameter(param, on);
}

}  // namespace game
