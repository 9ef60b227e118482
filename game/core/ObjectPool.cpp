/*
 * Keeps parallel lists of copies and of the templates they came from, and treats a copy that is
 * not active in the scene as free for reuse. fill builds a kind's lists through make; get scans
 * them from the front and returns a copy still switched off, so the caller has to switch it on.
 * The free functions give an object back by switching it off when its direct parent is a pool, and
 * destroy it otherwise.
 */
#include "game/core/ObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "game/core/Player_Script.h"

namespace game {
namespace {

engine::Name returnToPool() {
    static const engine::Name name("ReturnToPool");
    return name;
}

engine::Routine switchOffAfter(engine::Object& o, float delay) {
    co_await engine::seconds(delay);
    o.setActive(false);
}

}  // namespace

engine::Object& ObjectPool::copyOf(const engine::TemplateRef& original) {
    engine::Object* o =
        original ? world().instantiate(original, std::nullopt, std::nullopt, &object()) : nullptr;
    if (!o) throw std::logic_error(object().path() + ": a pool kind has no template to copy");
    o->setActive(false);
    return *o;
}

engine::Object& ObjectPool::make(Kind kind, const engine::TemplateRef& original) {
    engine::Object& o = copyOf(original);
    kind.list.emplace_back(o);
    kind.origins.push_back(original);
    kind.count = static_cast<int>(kind.list.size());
    return o;
}

void ObjectPool::fill(Kind kind, const engine::TemplateRef& original) {
    // Read before the loop because make overwrites count with the list's size: for 3 wanted copies
    // it runs through 1, 2 and 3. A negative count makes no copies and ends as 0.
    int wanted = kind.count;
    kind.list.clear();
    kind.origins.clear();
    kind.list.reserve(static_cast<std::size_t>(std::max(wanted, 0)));
    kind.origins.reserve(kind.list.capacity());
    for (int i = 0; i < wanted; ++i)
        make(kind, original);
    kind.count = static_cast<int>(kind.list.size());
}

engine::Object& ObjectPool::get(Kind kind, const engine::TemplateRef& original) {
    for (std::size_t i = 0; i < kind.list.size(); ++i) {
        engine::Object* o = kind.list[i].get();
        if (!o || o->destroyRequested()) {
            // Destroyed by someone despite being pooled: never hand out what is gone.
            engine::Object& fresh = copyOf(original);
            // Replaced at the same index, so list and origins stay aligned and count stays right.
            kind.list[i] = fresh;
            kind.origins[i] = original;
            return fresh;
        }
        if (o->activeInHierarchy()) continue;
        if (o->parent() != &object()) {
            // Left under a switched-off parent: it comes home, still off.
            o->setActive(false);
            o->setParent(&object());
        }
        // Done while the copy is off, so whatever runs on its next switch-on sees the template's
        // settings and not those of the last use.
        if (const engine::Object* t = kind.origins[i].get()) restoreFromTemplate(*o, *t);
        return *o;
    }
    return make(kind, original);
}

// Pairs components and children by position, so it relies on the copy having the same layout as
// its template.
void restoreFromTemplate(engine::Object& copy, const engine::Object& original) {
    copy.transform().setLocalScale(original.transform().localScale());
    const auto& mine = copy.components();
    const auto& theirs = original.components();
    for (std::size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i) {
        engine::Component* c = mine[i].get();
        const engine::Component* t = theirs[i].get();
        if (&c->classInfo() != &t->classInfo()) break;  // components were added or removed: stop matching
        if (auto* s = dynamic_cast<engine::render::Sprite*>(c)) {
            // The cast holds because both components were just found to have the same class.
            const auto& ts = static_cast<const engine::render::Sprite&>(*t);
            s->color = ts.color;
            s->sortingLayer = ts.sortingLayer;
            s->order = ts.order;
        }
        if (auto* r = dynamic_cast<PoolRestorable*>(c)) r->restoreFromTemplate(*t);
    }
    // With a different number of children the pairs can't be trusted, so the children are left as
    // they are; this level has already been restored.
    if (copy.childCount() != original.childCount()) return;
    for (int i = 0; i < copy.childCount(); ++i)
        restoreFromTemplate(*copy.child(i), *original.child(i));
}

bool isPooled(const engine::Object& o) {
    const engine::Object* p = o.parent();
    // Looks at the direct parent alone: a part deeper inside a pooled copy does not count as
    // pooled, and removeObject would destroy it.
    return p && p->getComponent<ObjectPool>() != nullptr;
}

void removeObject(engine::Object& o) {
    if (isPooled(o))
        o.setActive(false);
    else
        o.world().destroy(o);
}

bool isPartOfShip(const engine::Object& o) {
    for (const engine::Object* p = &o; p; p = p->parent())
        if (p->compareTag("Player") || p->getComponent<Player_Script>()) return true;
    return false;
}

void removeObjectSparingShip(engine::Object& o) {
    if (!isPartOfShip(o)) removeObject(o);
}

void removeObjectAfter(engine::Component& self, float delay) {
    engine::Object& o = self.object();
    if (!isPooled(o)) {
        o.world().destroy(o, delay);
        return;
    }
    // Already switched off means already given back; there is nothing to wait for.
    if (!o.activeInHierarchy()) return;
    if (delay <= 0) {
        o.setActive(false);
        return;
    }
    // A switch-off ends the wait with the use it belonged to.
    if (self.isRoutineRunning(returnToPool())) return;
    // Runs on the calling component under a fixed name, which is how the test above finds a wait
    // in progress.
    self.startRoutine(returnToPool(), switchOffAfter(o, delay));
}

}  // namespace game
