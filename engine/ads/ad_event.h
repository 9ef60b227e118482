#pragma once
// One kind of ad event and the listeners subscribed to it. A listener tied to a component is skipped (and
// dropped) once that component is destroyed, so a handler never runs on a component that is gone. A listener
// that throws is logged and the others still run.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine::ads {

// Names one subscription; 0 is none. Unique across every event of the process.
using ListenerId = std::uint64_t;

namespace detail {
ListenerId nextListenerId();
void logListenerFailure(const std::string& event, const char* what);
}  // namespace detail

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    explicit AdEvent(std::string name) : name_(std::move(name)) {}
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    const std::string& name() const { return name_; }

    // Runs until removed.
    ListenerId add(Handler handler) { return addEntry(nullptr, std::move(handler)); }
    // Runs while the owner exists, enabled or not.
    ListenerId add(Component& owner, Handler handler) { return addEntry(&owner, std::move(handler)); }

    void remove(ListenerId id) {
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        prune();
    }
    void removeAll(const Component& owner) {
        for (auto& e : entries_)
            if (e->owned && e->owner.id() == owner.handleId()) e->removed = true;
        prune();
    }
    void clear() {
        for (auto& e : entries_)
            e->removed = true;
        entries_.clear();
    }

    // Listeners that would still run.
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            if (!e->removed && (!e->owned || e->owner)) ++n;
        return n;
    }

    // Calls every listener, in the order they were added. Listeners added meanwhile wait for the next event;
    // listeners removed meanwhile are not called.
    void emit(const Args&... args) {
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->removed) continue;
            if (!e->owned) {
                try {
                    e->handler(args...);
                } catch (const std::exception& ex) {
                    detail::logListenerFailure(name_, ex.what());
                }
                continue;
            }
            Component* owner = e->owner.get();
            if (!owner) {
                e->removed = true;
                continue;
            }
            owner->world().guarded(*owner, name_.c_str(), [&] { e->handler(args...); });
        }
        prune();
    }

private:
    struct Entry {
        ListenerId id = 0;
        bool owned = false;
        Ref<Component> owner;
        Handler handler;
        bool removed = false;
    };

    ListenerId addEntry(Component* owner, Handler handler) {
        auto e = std::make_shared<Entry>();
        e->id = detail::nextListenerId();
        e->owned = owner != nullptr;
        e->owner = Ref<Component>(owner);
        e->handler = std::move(handler);
        entries_.push_back(e);
        return e->id;
    }
    void prune() {
        std::erase_if(entries_, [](const auto& e) { return e->removed || (e->owned && !e->owner); });
    }

    std::string name_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine::ads
