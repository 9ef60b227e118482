#include "game/enemies/DestroyAtTime.h"

#include "engine/core/describe.h"
#include "game/core/ObjectPool.h"

namespace game {

void DestroyAtTime::describe(engine::Describe<DestroyAtTime>& d) {
    d.field("timeDestroy", &DestroyAtTime::timeDestroy);
}

void DestroyAtTime::start() {
    started_ = true;
    removeObjectAfter(*this, timeDestroy);
}

void DestroyAtTime::onEnable() {
    // A pooled copy starts once; every later hand-out counts its time again.
    if (started_) removeObjectAfter(*this, timeDestroy);
}

}  // namespace game
