#pragma once
// A scene object: name, tag, layer, active flag, parent and ordered children, a transform and components.
// Objects are created and destroyed only through the World, which owns them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/handle.h"
#include "engine/core/layer.h"
#include "engine/core/names.h"
#include "engine/core/transform.h"
#include "engine/core/value.h"

namespace engine {

class Component;
class World;
struct ClassInfo;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // Objects and their lists come from the block pool: enemies made and destroyed all mission long reuse the
    // storage of those gone before.
    static void* operator new(std::size_t size) { return block_pool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { block_pool::release(p, size); }
    using Children = PooledVector<Object*>;
    using Components = PooledVector<std::unique_ptr<Component>>;

    Id handleId() const { return id_; }
    World& world() const { return *world_; }

    Name name() const { return name_; }
    void setName(Name n);
    Name tag() const { return tag_; }
    void setTag(Name t);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    Layer layer() const { return layer_; }
    void setLayer(Layer l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    // On, with every ancestor on.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    // Keeps the world pose unless told otherwise. A null parent makes the object a root.
    void setParent(Object* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;
    const Children& children() const { return children_; }
    // A descendant by a path of names separated by '/', relative to this object.
    Object* findChild(std::string_view path) const;
    // Names from the root down, separated by '/'.
    std::string path() const;
    bool isDescendantOf(const Object& ancestor) const;

    const Components& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    // On this object or its descendants, depth-first pre-order; inactive descendants only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    // Adds a component at run time; it is created (and enabled) at once if the object is active.
    template <class T>
    T& addComponent();
    Component& addComponent(const ClassInfo& info);

    // Calls the method registered under this name on every enabled component that has one.
    void sendMessage(Name method, const Value& arg = {});

    // The template this object is the root of a copy of (placed in a file or instantiated); none otherwise.
    Name templateName() const { return templateName_; }
    // A number no other object of this run has, counting up in creation order (for reports).
    std::uint64_t serial() const { return serial_; }

    // A template's stored object: readable, never run.
    bool isTemplate() const { return isTemplate_; }
    // The holder of a group template: its children are roots that a scene places together (see Loader).
    bool isGroup() const { return isGroup_; }
    // Destruction was requested and will be carried out at the next flush.
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class Loader;
    friend class Remap;
    friend class Transform;
    Object(World& world, Name name, bool isTemplate);

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const;

    // What a moving object's frame reads, first: its blocks start on a cache line (see block_pool).
    World* world_;
    Object* parent_ = nullptr;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_;
    bool isGroup_ = false;
    bool destroyRequested_ = false;
    bool keptAcrossLoads_ = false;
    Layer layer_ = Layer::Default;
    Id id_;
    Name name_;
    Name tag_;
    Name templateName_;
    std::uint64_t serial_ = 0;
    Children children_;
    Components components_;
    std::size_t listIndex_ = 0;      // place in the world's creation-order list
    Object* cloneTarget_ = nullptr;  // the copy being made of this template object, during instantiate
};

}  // namespace engine

#include "engine/core/class_info.h"

namespace engine {

template <class T>
T* Object::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Object* c : children_) {
        if (!includeInactive && !c->activeSelf_) continue;
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void Object::collect(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Object* c : children_)
        if (includeInactive || c->activeSelf_) c->collect(out, includeInactive);
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy_ || isTemplate_) collect(out, includeInactive);
    return out;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T& Object::addComponent() {
    return static_cast<T&>(addComponent(classInfoOf<T>()));
}

// Inline, as the physics asks every collider's transform once a step.
inline Transform* Transform::parent() const {
    Object* p = owner_->parent_;
    return p ? &p->transform_ : nullptr;
}

inline std::uint64_t Transform::poseVersion() const {
    std::uint64_t v = changes_;
    for (const Object* o = owner_->parent_; o; o = o->parent_)
        v += o->transform_.changes_;
    return v;
}

}  // namespace engine
