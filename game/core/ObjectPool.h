#pragma once
// What the scene's two pools share: making a kind's copies as children of the pool's object, handing out the
// first one that is switched off (or one more), and putting a copy back as its template made it before it is
// handed out again. Users switch a pooled object off to give it back; nothing destroys one.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"

namespace game {

// A component whose own settings users change on a pooled copy (a bullet's direction, speed or flight
// flags); the pool puts them back from the template's component before the copy is handed out again.
class PoolRestorable {
public:
    virtual ~PoolRestorable() = default;
    // `original` is the same component of the template the copy was made from.
    virtual void restoreFromTemplate(const engine::Component& original) = 0;
};

class ObjectPool : public engine::Component {
protected:
    // One kind: its count, its list of every copy made (in order of making) and the template of each copy.
    struct Kind {
        int& count;
        std::vector<engine::Ref<engine::Object>>& list;
        std::vector<engine::TemplateRef>& origins;
    };

    // A new list of `count` copies.
    void fill(Kind kind, const engine::TemplateRef& original);
    // The first copy that is switched off in the scene, put back as its template made it; else one more copy,
    // still switched off. A copy that is gone, or about to go, is made again in its place.
    engine::Object& get(Kind kind, const engine::TemplateRef& original);
    // One more copy, switched off, appended.
    engine::Object& make(Kind kind, const engine::TemplateRef& original);

private:
    engine::Object& copyOf(const engine::TemplateRef& original);
};

// The template's scale, the colour, sorting layer and order of its sprites, and the settings of its
// PoolRestorable components, over the copy's whole tree.
void restoreFromTemplate(engine::Object& copy, const engine::Object& original);

// A child of one of the pools.
bool isPooled(const engine::Object& o);
// Ends an object's use now: a pooled object is switched off, which hands it back to its pool; any other
// object is destroyed.
void removeObject(engine::Object& o);
// The player's ship or a part of it (its laser beam, its shield): the object or one of its parents is tagged
// "Player" or is the ship itself.
bool isPartOfShip(const engine::Object& o);
// removeObject for what hazards and enemies take away on contact: the ship and its parts stay, whatever
// touched them.
void removeObjectSparingShip(engine::Object& o);
// The same for the component's own object after `delay` scaled seconds. Asked again while it waits, the first
// request stands.
void removeObjectAfter(engine::Component& self, float delay);

}  // namespace game
