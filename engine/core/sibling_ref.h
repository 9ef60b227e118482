#pragma once
// A reference to another component of the holder's own object, for what is read every frame. It keeps the
// pointer beside the handle and checks the handle again only once some component has been destroyed on its
// own somewhere: otherwise an object's components go with it, and the holder with them, so the pointer cannot
// have gone stale. A target on another object is checked through its handle every time, like a Ref.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

template <class T>
class SiblingRef {
public:
    SiblingRef() = default;
    // A copy sits on another object: it reads through the handle until it is set there.
    SiblingRef(const SiblingRef& other) : ref_(other.ref_) {}
    SiblingRef& operator=(const SiblingRef& other) {
        ref_ = other.ref_;
        cached_ = nullptr;
        seen_ = kNotSibling;
        return *this;
    }

    void set(const Component& holder, T* target) {
        ref_ = target;
        cached_ = target;
        seen_ = target && &target->object() == &holder.object()
                    ? holder.object().world().componentsDestroyedAlone()
                    : kNotSibling;
    }
    // The target, or nullptr once it is destroyed.
    T* get(const Component& holder) const {
        if (seen_ == kNotSibling) return ref_.get();
        const std::uint64_t now = holder.object().world().componentsDestroyedAlone();
        if (now != seen_) {
            cached_ = ref_.get();
            seen_ = now;
        }
        return cached_;
    }

private:
    // The count never gets this far.
    static constexpr std::uint64_t kNotSibling = UINT64_MAX;
    Ref<T> ref_;
    mutable T* cached_ = nullptr;
    mutable std::uint64_t seen_ = kNotSibling;
};

}  // namespace engine
