/*
 * Keeps an object's name, tag and place in the tree in step with the world. Changing one of them
 * returns early if nothing changes, then updates the object and the world's records, which
 * templates stay out of. Lookups walk the parent and child links directly.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Object::Object(World& world, Name name, bool isTemplate)
    : world_(&world), isTemplate_(isTemplate), name_(name) {}

Object::~Object() = default;

void Object::setName(Name n) {
    if (n == name_) return;
    // Unindexing needs the old name, so it comes before the assignment and indexing after.
    if (!isTemplate_) world_->unindex(world_->byName_, name_, *this);
    name_ = n;
    if (!isTemplate_) world_->index(world_->byName_, name_, *this);
}

void Object::setTag(Name t) {
    if (t == tag_) return;
    if (!isTemplate_) world_->unindex(world_->byTag_, tag_, *this);
    tag_ = t;
    if (!isTemplate_) world_->index(world_->byTag_, tag_, *this);
}

void Object::setActive(bool on) {
    world_->setObjectActive(*this, on);
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    // Refuses this object or one of its descendants as parent: that would close a loop the parent
    // walks never leave.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    if (parent && parent->isTemplate_ != isTemplate_) return;
    Vec3 position = transform_.position();
    float rotation = transform_.rotation();
    Vec3 scale = transform_.lossyScale();
    bool wasActive = activeInHierarchy_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (keepWorldPose) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent of scale 2 gives local 3; a zero parent scale keeps the
        // world value instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    if (!isTemplate_) world_->reparented(*this, wasActive);
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    std::size_t start = 0;
    // For "a/b" start goes 0, 2, 4 and stops past the size 3; a trailing slash still looks for a
    // child with an empty name.
    while (at && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        const Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        start = end + 1;
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    std::string p = name_.str();
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->name_.str() + "/" + p;
    return p;
}

bool Object::isDescendantOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::sendMessage(Name method, const Value& arg) {
    // Indexing with the size read anew lets a called method add components, which are then visited
    // too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabled() || !c->hasMethod(method)) continue;
        c->callMethod(method, arg);
    }
}

}  // namespace engine
