// Making, copying, switching and destroying objects.
#include <algorithm>
#include <cassert>

#include "engine/core/class_info.h"
#include "engine/core/load_context.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Gives the object its handle and the next creation serial, and enters a live one in objects_ and
// the name index. Templates draw from the same serial counter but enter neither. Linking to a
// parent, and the active flag, are left to the caller; the raw pointer is freed by freeTree.
Object* World::newObject(Name name, bool isTemplate) {
    auto* o = new Object(*this, name, isTemplate);
    o->id_ = HandleTable::instance().add(o);
    o->serial_ = nextSerial_++;
    if (!isTemplate) {
        o->listIndex_ = objects_.size();
        objects_.push_back(o);
        index(byName_, name, *o);
    }
    return o;
}

// Files the object under the key while keeping entries sorted by serial, which both binary
// searches here and in unindex rely on. An empty key is not indexed.
void World::index(NameIndex& index, Name key, Object& o) {
    if (key.empty()) return;
    NameIndex::List& list = index.at(key);
    auto& entries = list.entries;
    // Place in the creation-order list: the newest object goes last, a renamed older one in its place.
    if (entries.empty() || entries.back().serial < o.serial_) {
        entries.push_back({o.serial_, &o});
        return;
    }
    // With serials 3, 7 and 9 in the list, a renamed object of serial 5 finds 7 here and is
    // inserted before it.
    auto at = std::lower_bound(entries.begin(), entries.end(), o.serial_,
                               [](const NameIndex::Entry& e, std::uint64_t s) { return e.serial < s; });
    if (at != entries.end() && at->serial == o.serial_) {  // its own hole, from a name it had before
        if (!at->object) {
            at->object = &o;
            --list.holes;
        }
        return;
    }
    entries.insert(at, {o.serial_, &o});
}

// Leaves a hole instead of erasing, so the entry's serial stays valid for later searches. An
// object that is not in the list is ignored.
void World::unindex(NameIndex& index, Name key, Object& o) {
    if (key.empty()) return;
    NameIndex::List* list = index.find(key);
    if (!list) return;
    auto& entries = list->entries;
    auto at = std::lower_bound(entries.begin(), entries.end(), o.serial_,
                               [](const NameIndex::Entry& e, std::uint64_t s) { return e.serial < s; });
    if (at == entries.end() || at->object != &o) return;
    at->object = nullptr;
    // Only the first hole reports the list to compact(); further ones just raise the count.
    if (list->holes++ == 0) index.holed.push_back(key.id());
}

Object& World::createObject(Name name, Object* parent) {
    Object* o = newObject(name, false);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    // A new object has no components, so the flag can be set directly without activateTree: there
    // are no steps to run. Under an inactive parent it stays off until activateTree reaches it.
    if (!parent || parent->activeInHierarchy_) o->activeInHierarchy_ = true;
    return *o;
}

// A template is never marked active here, so no steps run on it. A root goes into templateRoots_,
// while a child is reached through its parent.
Object& World::createTemplateObject(Name name, Object* parent) {
    Object* o = newObject(name, true);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        templateRoots_.push_back(o);
    }
    return *o;
}

// On an active object the creation and enable steps have already run when this returns, so values
// the caller sets afterwards come too late for them. The component keeps a pointer to info, which
// must therefore outlive it.
Component& Object::addComponent(const ClassInfo& info) {
    assert(info.create && "this class cannot be made without arguments");
    std::unique_ptr<Component> owned = info.create();
    owned->info_ = &info;
    Component* c = owned.get();
    world_->registerComponent(*this, std::move(owned));
    world_->bringToLife(*c);
    return *c;
}

void World::bringToLife(Component& c) {
    Object& o = *c.object_;
    if (!o.activeInHierarchy_ || o.isTemplate_) return;
    creationStep(c);
    // Everything is checked again because the creation step runs game code: it may have disabled
    // the component, switched the object off, or already brought it live.
    if (c.enabled_ && o.activeInHierarchy_ && !c.live_) enableStep(c);
}

// Copies depth first, appending each parent to made before its children. No steps run and the
// copies stay inactive; references still hold the originals' ids until remapCopies runs.
Object* World::cloneTree(const Object& src, Object* parent, bool asTemplate, std::vector<Object*>& made) {
    Object* o = newObject(src.name_, asTemplate);
    o->setTag(src.tag_);
    o->templateName_ = src.templateName_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->transform_.setLocalPosition(src.transform_.localPosition());
    o->transform_.setLocalRotation(src.transform_.localRotation());
    o->transform_.setLocalScale(src.transform_.localScale());
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else if (asTemplate) {
        templateRoots_.push_back(o);
    }
    // Marks the original with its copy, which is how Remap translates ids. The mark is written on
    // a const source, so each caller must clear it with clearCloneMarks once remapping is done.
    const_cast<Object&>(src).cloneTarget_ = o;
    made.push_back(o);
    o->components_.reserve(src.components_.size());
    o->children_.reserve(src.children_.size());
    for (const auto& c : src.components_) {
        const ClassInfo& info = c->classInfo();
        // A class without a clone function loses this component only; the rest of the object is
        // still copied, and Remap allows for the gap.
        if (!info.clone) {
            log::error("instantiate: " + info.name + " on \"" + src.path() + "\" cannot be copied; left out");
            continue;
        }
        std::unique_ptr<Component> copy = info.clone(*c);
        copy->info_ = &info;
        registerComponent(*o, std::move(copy));
    }
    for (Object* child : src.children_)
        cloneTree(*child, o, asTemplate, made);
    return o;
}

// Translates an id from the copied trees to the matching copy. An id that points outside them, or
// at a component that was left out, comes back unchanged. It works only while the clone marks are
// set.
Id Remap::operator()(Id id) const {
    HandleTable& h = HandleTable::instance();
    if (Object* o = h.object(id)) return o->cloneTarget_ ? o->cloneTarget_->handleId() : id;
    if (Component* c = h.component(id)) {
        Object& owner = c->object();
        Object* target = owner.cloneTarget_;
        if (!target) return id;
        // Copies keep their components in the template's order, except ones that could not be copied.
        const auto& from = owner.components();
        const auto& to = target->components();
        // Walks both lists in step, moving j only on a class match. With originals A, B, C and B
        // not copyable, the copy holds A, C: looking for C, A matches and j becomes 1, B is
        // skipped, and C pairs with the copy at index 1.
        for (std::size_t i = 0, j = 0; i < from.size() && j < to.size(); ++i) {
            if (&from[i]->classInfo() != &to[j]->classInfo()) continue;
            if (from[i].get() == c) return to[j]->handleId();
            ++j;
        }
    }
    return id;
}

// Must run after the last tree is cloned, since a field may refer to an object copied later, and
// before the marks are cleared.
void World::remapCopies(const std::vector<Object*>& made) {
    Remap remap;
    for (Object* o : made)
        for (const auto& c : o->components_)
            if (c->info_->hasRemap) {
                void* self = c->info_->self(c.get());
                for (const auto& f : c->info_->fields)
                    if (f.remap) f.remap(self, remap);
            }
}

Object* World::instantiateTrees(std::span<const Object* const> originals, std::optional<Vec3> position,
                                std::optional<float> rotation, Object* parent) {
    // The scratch lists are moved out while in use: a callback below may instantiate again, which then only
    // misses their reuse.
    std::vector<Object*> made = std::move(madeScratch_);
    std::vector<Object*> roots = std::move(rootsScratch_);
    made.clear();
    roots.clear();
    for (const Object* original : originals)
        roots.push_back(cloneTree(*original, parent, false, made));
    remapCopies(made);
    // The marks must go before any callback runs: a nested instantiate would otherwise translate
    // its references to these copies.
    clearCloneMarks(originals);
    madeScratch_ = std::move(made);
    // Placement comes before activation, so creation steps already see the final position and
    // rotation. With several roots, a single position would stack them, so both values are
    // ignored.
    if (roots.size() == 1) {
        if (position) roots[0]->transform_.setPosition(*position);
        if (rotation) roots[0]->transform_.setRotation(*rotation);
    }
    // Activation waits until every root is copied and remapped, so a callback in the first tree
    // can follow its references into the others.
    for (Object* r : roots)
        if (r->activeSelf_ && (!parent || parent->activeInHierarchy_)) activateTree(r);
    Object* first = roots.empty() ? nullptr : roots[0];
    roots.clear();
    rootsScratch_ = std::move(roots);
    return first;
}

// Uses an explicit stack instead of recursion. It relies on the source trees being unchanged since
// cloning, which holds because no callbacks run in between.
void World::clearCloneMarks(std::span<const Object* const> originals) {
    // Walk the sources the copies were made from.
    std::vector<const Object*> stack = std::move(walkScratch_);
    for (const Object* original : originals) {
        stack.assign(1, original);
        while (!stack.empty()) {
            const Object* s = stack.back();
            stack.pop_back();
            const_cast<Object*>(s)->cloneTarget_ = nullptr;
            for (Object* ch : s->children_)
                stack.push_back(ch);
        }
    }
    walkScratch_ = std::move(stack);
}

Object* World::instantiate(const Object& original, std::optional<Vec3> position,
                           std::optional<float> rotation, Object* parent) {
    // A live copy under a template would never become active and would be freed along with the
    // template tree.
    if (parent && parent->isTemplate_) {
        log::error("instantiate: a template cannot be a parent");
        return nullptr;
    }
    if (original.isGroup_) {
        log::error("instantiate: \"" + original.name().str() +
                   "\" is a group of roots: only a scene places it");
        return nullptr;
    }
    const Object* originals[] = {&original};
    return instantiateTrees(originals, position, rotation, parent);
}

Object* World::instantiate(const TemplateRef& t, std::optional<Vec3> position, std::optional<float> rotation,
                           Object* parent) {
    const Object* root = t.get();
    if (!root) {
        log::error("instantiate: empty template reference" +
                   (t.name().empty() ? "" : " \"" + t.name() + "\""));
        return nullptr;
    }
    return instantiate(*root, position, rotation, parent);
}

Object* World::cloneAsTemplate(const Object& original, Object* parent) {
    std::vector<Object*> made;
    Object* root = cloneTree(original, parent, true, made);
    remapCopies(made);
    const Object* originals[] = {&original};
    clearCloneMarks(originals);
    return root;
}

std::vector<Object*> World::cloneAsTemplates(std::span<Object* const> originals) {
    std::vector<Object*> made, roots;
    // All roots share one made list and are remapped once. If A refers to B, A's copy holds B's
    // old id until B has been cloned and marked too.
    for (const Object* original : originals)
        roots.push_back(cloneTree(*original, nullptr, true, made));
    remapCopies(made);
    const std::vector<const Object*> sources(originals.begin(), originals.end());
    clearCloneMarks(sources);
    return roots;
}

// Runs parent before children, and a component's creation step before its enable step. It does
// nothing if the object is already active, is switched off itself, or sits under an inactive
// parent.
void World::activateTree(Object* o) {
    if (o->activeInHierarchy_ || !o->activeSelf_) return;
    if (o->parent_ && !o->parent_->activeInHierarchy_) return;
    o->activeInHierarchy_ = true;
    if (watched() && !o->templateName_.empty()) tellWatchers([o](SceneWatcher& w) { w.copyActivated(*o); });
    // Callbacks may switch the object off again or add components: re-check and index, never iterate.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        if (!o->activeInHierarchy_) return;
        Component* c = o->components_[i].get();
        // Creation runs even for a disabled component, and once only: an object switched off and
        // on again gets just its enable steps.
        if (!c->created_) creationStep(*c);
        if (c->enabled_ && !c->live_ && o->activeInHierarchy_) enableStep(*c);
    }
    for (std::size_t i = 0; i < o->children_.size(); ++i) {
        if (!o->activeInHierarchy_) return;
        activateTree(o->children_[i]);
    }
}

// The active flag drops before any callback, so a nested call for the same object returns at once.
// Each live_ flag likewise drops before its disable step, which keeps that step from running
// twice.
void World::deactivateTree(Object* o) {
    if (!o->activeInHierarchy_) return;
    o->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->live_) {
            c->live_ = false;
            guarded(*c, "disable", [c] { c->onDisable(); });
        }
        // Switching off ends the routines; switching on again does not bring them back.
        scheduler_.stopAll(*c);
        // The components and children not yet reached are still live, and belong to an active
        // object again, so they must be left alone.
        if (o->activeInHierarchy_) return;  // a disable step switched it back on
    }
    for (std::size_t i = 0; i < o->children_.size(); ++i)
        deactivateTree(o->children_[i]);
}

void World::setObjectActive(Object& o, bool on) {
    if (o.activeSelf_ == on) return;
    o.activeSelf_ = on;
    if (o.isTemplate_) return;
    if (!on && watched()) tellWatchers([&o](SceneWatcher& w) { w.objectSwitched(o, false); });
    // Under an inactive parent only activeSelf_ changes; activateTree reads it when the parent
    // comes on.
    if (!o.parent_ || o.parent_->activeInHierarchy_) {
        if (on)
            activateTree(&o);
        else
            deactivateTree(&o);
    }
    if (on && watched()) tellWatchers([&o](SceneWatcher& w) { w.objectSwitched(o, true); });
}

// wasActive is the state before the move. Systems hear of the move only when the object was active
// and stays so; in the other cases the switch itself runs the steps.
void World::reparented(Object& o, bool wasActive) {
    bool nowActive = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
    if (nowActive && !wasActive)
        activateTree(&o);
    else if (!nowActive && wasActive)
        deactivateTree(&o);
    else if (nowActive)
        for (System* s : systems_)
            s->reparented(o);
}

void World::setComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (c.object_->isTemplate_ || !c.object_->activeInHierarchy_) return;
    if (on && !c.live_) {
        // An earlier component's callback can enable this one before activateTree has reached it,
        // so its creation step may still be due.
        if (!c.created_) creationStep(c);
        enableStep(c);
    } else if (!on && c.live_) {
        c.live_ = false;
        guarded(c, "disable", [&c] { c.onDisable(); });
    }
}

void World::keepAcrossLoads(Object& o) {
    if (o.isTemplate_) return;
    if (o.parent_) o.setParent(nullptr);
    // Only this object carries the flag; its children are not marked.
    o.keptAcrossLoads_ = true;
}

// --- destruction ---

void World::destroy(Object& o, float delay) {
    if (o.isTemplate_) {
        log::error("destroy: \"" + o.path() + "\" is a template");
        return;
    }
    // Asked at time 10 with delay 3, the deadline is 13; asked again at 11 with delay 1, it drops
    // to 12. A zero or negative delay goes straight to the queue.
    if (delay > 0) {
        double deadline = time_.frameTime() + delay;
        for (auto& [id, when] : delayedDestroys_) {
            if (id == o.id_) {
                when = std::min(when, deadline);  // the earliest deadline wins
                return;
            }
        }
        delayedDestroys_.emplace_back(o.id_, deadline);
        return;
    }
    if (o.destroyRequested_) return;
    o.destroyRequested_ = true;
    // Ids are queued rather than pointers, because the object may be freed along with its parent
    // before its turn comes.
    destroyQueue_.push_back(o.id_);
    for (System* s : systems_)
        s->destroyRequested(o);
}

void World::destroy(Component& c) {
    if (c.object_->isTemplate_ || c.destroyRequested_) return;
    c.destroyRequested_ = true;
    destroyQueue_.push_back(c.id_);
}

void World::dueDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    // The small margin lets a deadline of 2.0 fall due at frame time 1.9999996, rather than a
    // whole frame later through rounding.
    double now = time_.frameTime() + 5e-7;
    std::vector<Id> due = std::move(dueScratch_);
    due.clear();
    // Entries whose object is already gone are dropped here as well. Destroying waits until the
    // list is settled, because destroy() calls into the systems.
    std::erase_if(delayedDestroys_, [&](const auto& d) {
        if (!HandleTable::instance().object(d.first)) return true;
        if (d.second > now) return false;
        due.push_back(d.first);
        return true;
    });
    for (Id id : due)
        if (Object* o = HandleTable::instance().object(id)) destroy(*o);
    dueScratch_ = std::move(due);
}

void World::flushDestroys() {
    // Destroy steps may ask for more destruction; keep going until the queue is empty.
    std::vector<Id> batch = std::move(destroyBatch_);
    while (!destroyQueue_.empty()) {
        batch.clear();
        batch.swap(destroyQueue_);  // the queue takes the batch's storage back
        for (Id id : batch) {
            HandleTable& h = HandleTable::instance();
            // Each id is looked up at its turn: if a parent and its child are both queued, freeing
            // the parent takes the child too, and the child's id then finds nothing.
            if (Object* o = h.object(id))
                destroyNow(o);
            else if (Component* c = h.component(id))
                destroyComponentNow(c);
        }
    }
    batch.clear();
    destroyBatch_ = std::move(batch);
}

void World::beginDestroyCallbacks(Object* o) {
    // Watchers first, while the subtree is still as it was; then disable steps for what is live, then destroy
    // steps for what was created, whole subtree first.
    if (watched()) tellDestroyed(o);
    deactivateTree(o);
    std::vector<Object*> order = std::move(destroyOrder_);
    order.assign(1, o);
    // Builds the order breadth first: a root with children A and B, where A has child A1, gives
    // root, A, B, A1. The list grows during the walk, hence the index.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (Object* ch : order[i]->children_)
            order.push_back(ch);
    for (Object* x : order)
        for (std::size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            if (c->created_) guarded(*c, "destroy", [c] { c->onDestroy(); });
        }
    destroyOrder_ = std::move(order);
}

void World::tellDestroyed(Object* o) {
    tellWatchers([o](SceneWatcher& w) { w.objectDestroyed(*o); });
    for (std::size_t i = 0; i < o->children_.size(); ++i)
        tellDestroyed(o->children_[i]);
}

void World::destroyNow(Object* o) {
    Id id = o->id_;
    // Already set when the request came through destroy(). Setting it here covers direct calls, so
    // a callback asking again queues nothing.
    o->destroyRequested_ = true;
    beginDestroyCallbacks(o);
    // A callback may have destroyed it meanwhile (it cannot: destruction is queued), but stay safe.
    if (!HandleTable::instance().object(id)) return;
    if (o->parent_) std::erase(o->parent_->children_, o);
    o->parent_ = nullptr;
    freeTree(o);
}

void World::destroyComponentNow(Component* c) {
    Object* o = c->object_;
    // From here on, pointers kept to it by its neighbours are checked again.
    ++componentsDestroyedAlone_;
    if (c->live_) {
        c->live_ = false;
        guarded(*c, "disable", [c] { c->onDisable(); });
    }
    if (c->created_) guarded(*c, "destroy", [c] { c->onDestroy(); });
    // Lists and handle are cleaned up while the component still exists; the erase below frees it.
    // Systems are told last, so they see only the components that remain.
    unregisterComponent(c);
    auto it = std::find_if(o->components_.begin(), o->components_.end(),
                           [c](const auto& p) { return p.get() == c; });
    if (it != o->components_.end()) o->components_.erase(it);
    if (o->activeInHierarchy_)
        for (System* s : systems_)
            s->componentsChanged(*o);
}

// Frees children first and runs no game steps; destroyNow has run those beforehand. The caller
// must have unlinked o from its parent, whose child list would otherwise keep a dangling pointer.
void World::freeTree(Object* o) {
    for (Object* ch : o->children_) {
        ch->parent_ = nullptr;
        freeTree(ch);
    }
    o->children_.clear();
    // All components are unregistered before the first is freed, so no world list points at a dead
    // one while destructors run.
    for (auto& c : o->components_)
        unregisterComponent(c.get());
    o->components_.clear();
    HandleTable::instance().remove(o->id_);
    if (!o->isTemplate_) {
        unindex(byName_, o->name_, *o);
        unindex(byTag_, o->tag_, *o);
        // The slot is emptied, not erased, because other objects hold their own listIndex_ into
        // this array.
        objects_[o->listIndex_] = nullptr;
        ++objectHoles_;
    }
    delete o;
}

// Accepts a root or a nested template object, as it unlinks from both possible owners. The name
// cache is not touched, so a cached root must also be taken out with uncacheTemplate.
void World::freeTemplateTree(Object* root) {
    std::erase(templateRoots_, root);
    if (root->parent_) std::erase(root->parent_->children_, root);
    root->parent_ = nullptr;
    freeTree(root);
}

}  // namespace engine
