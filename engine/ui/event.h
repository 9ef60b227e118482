#pragma once
// A UI event that game components listen to from code (a slider's change, a text input's end of edit). Each
// listener belongs to a component and is dropped once that component is destroyed.
//
//     master->changed.listen(*this, [this](float v) { SetGlobalVolume(v); });

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine::ui {

template <class... A>
class Event {
public:
    Event() = default;
    // Listeners are run-time state: a copy made from a template starts without any.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    void listen(Component& owner, std::function<void(A...)> fn) {
        listeners_.push_back({Ref<Component>(owner), std::move(fn)});
    }
    void unlisten(const Component& owner) {
        for (auto& l : listeners_)
            if (l.owner.get() == &owner) l.owner.reset();
    }
    int listenerCount() const {
        int n = 0;
        for (const auto& l : listeners_)
            n += l.owner ? 1 : 0;
        return n;
    }

    // Calls every listener whose component still exists, in the order they listened; what one throws is
    // logged and the others still run.
    void fire(A... args) {
        ++firing_;
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            Component* owner = listeners_[i].owner.get();
            if (!owner) continue;
            auto fn = listeners_[i].fn;  // a copy: the listener may add listeners and move the list
            owner->world().guarded(*owner, "UI event", [&] { fn(args...); });
        }
        if (--firing_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    }

private:
    struct Listener {
        Ref<Component> owner;
        std::function<void(A...)> fn;
    };
    std::vector<Listener> listeners_;
    int firing_ = 0;
};

}  // namespace engine::ui
