/*
 * Gives components their pooled storage and passes their requests on to the world and its
 * scheduler. Routines and methods asked for by name are looked up in the class's own tables first.
 * Nearly everything here goes through object_ or info_, so it must wait until both are set.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/block_pool.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return block_pool::allocate(size);
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    // The size picks the free list, so it must match the allocation: a 130-byte component sits in
    // a 192-byte block and has to return to that class.
    block_pool::release(p, size);
}

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}

void Component::fetchAheadOfFrameStep(const Component* sibling) {
    frameStepReads_ = sibling;
    // Rounds up to whole 64-byte lines, then caps: 100 bytes need 2 lines, 300 would need 5 and
    // get kFetchLines, 3. Null gives 0 lines.
    frameStepReadsLines_ =
        static_cast<std::uint8_t>(sibling ? std::min(kFetchLines, (sibling->classInfo().size + 63) / 64) : 0);
}

void Component::setEnabled(bool on) {
    object_->world().setComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Name name, const Value& arg) {
    auto it = info_->routines.find(name);
    if (it == info_->routines.end()) {
        log::error(info_->name + ": no routine \"" + name.str() + "\"");
        return {};
    }
    // The other overload checks that the object is active, so both ways in obey the same rule.
    return startRoutine(name, it->second.make(*this, arg));
}

RoutineHandle Component::startRoutine(Name name, Routine routine) {
    // Like the engine it stands in for, a switched-off object cannot start routines.
    if (!object_->activeInHierarchy()) {
        log::warning(info_->name + ": routine \"" + name.str() + "\" not started: \"" + object_->path() +
                     "\" is switched off");
        return {};
    }
    return object_->world().scheduler().start(*this, name, std::move(routine));
}

void Component::stopRoutine(Name name) {
    object_->world().scheduler().stop(*this, name);
}
void Component::stopRoutine(RoutineHandle handle) {
    object_->world().scheduler().stop(handle);
}
void Component::stopAllRoutines() {
    object_->world().scheduler().stopAll(*this);
}
bool Component::isRoutineRunning(Name name) const {
    return object_->world().scheduler().isRunning(*this, name);
}

void Component::invoke(Name method, float delay) {
    // Period 0 with false asks for a single call.
    object_->world().scheduler().invoke(*this, method, delay, 0, false);
}
void Component::invokeRepeating(Name method, float firstDelay, float period) {
    object_->world().scheduler().invoke(*this, method, firstDelay, period, true);
}
void Component::cancelInvoke(Name method) {
    object_->world().scheduler().cancelInvoke(*this, method);
}
void Component::cancelInvoke() {
    object_->world().scheduler().cancelInvokeAll(*this);
}
bool Component::isInvoking(Name method) const {
    return object_->world().scheduler().isInvoking(*this, method);
}

bool Component::hasMethod(Name method) const {
    return info_->methods.count(method) > 0;
}

bool Component::callMethod(Name method, const Value& arg) {
    auto it = info_->methods.find(method);
    // A missing method is not logged, unlike a missing routine; the caller learns of it from the
    // result. True means the method was found and handed to guarded, not that it did its work.
    if (it == info_->methods.end()) return false;
    object_->world().guarded(*this, method.str().c_str(), [&] { it->second.call(*this, arg); });
    return true;
}

}  // namespace engine
