#pragma once
// Generation-checked handles. Every object and component owns a slot; a Ref stores the slot and the
// generation it saw, so a Ref to something destroyed reads as empty instead of dangling.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Component;

struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never handed out: Id{} is "none"
    constexpr bool operator==(const Id&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

// Reading through an empty Ref; the loop catches it, logs it and goes on with the next callback.
class EmptyRefError : public std::logic_error {
public:
    explicit EmptyRefError(const std::string& what) : std::logic_error(what) {}
};

class HandleTable {
public:
    struct Slot {
        Object* object = nullptr;
        Component* component = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };

    Id add(Object* o) { return add(o, nullptr); }
    Id add(Component* c) { return add(nullptr, c); }
    void remove(Id id);

    Object* object(Id id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    Component* component(Id id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.component : nullptr;
    }

    // Slots the table holds room for: what is kept by slot elsewhere grows with it, not more often.
    std::size_t capacity() const { return slots_.capacity(); }

    // The one table of the process. Slots are never reused with an old generation, so a Ref kept in a static
    // field from an earlier world (a test, a scene) reads as empty too.
    static HandleTable& instance() {
        static HandleTable t;
        return t;
    }

private:
    Id add(Object* o, Component* c);
    std::vector<Slot> slots_{Slot{}};  // slot 0 unused, so Id{} never resolves
    std::uint32_t freeHead_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? idOf(p) : Id{}) {}
    Ref(T& p) : id_(idOf(&p)) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : id_(o.id()) {}

    // The target, or nullptr once it is destroyed.
    T* get() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(HandleTable::instance().object(id_));
        } else {
            return static_cast<T*>(HandleTable::instance().component(id_));
        }
    }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }

    void reset() { id_ = {}; }
    Id id() const { return id_; }
    static Ref fromId(Id id) {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    static Id idOf(const T* p) { return p->handleId(); }
    T& checked() const {
        T* p = get();
        if (!p) throw EmptyRefError("read through an empty reference");
        return *p;
    }
    Id id_;
};

}  // namespace engine
