// Lookups, templates and scene loads.
#include "engine/core/load_context.h"
#include "engine/core/loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// The first entry whose object is active wins, in list order. Inactive matches and entries with a
// null object are passed over rather than ending the search.
Object* World::findWithTag(std::string_view tag) const {
    const auto* list = byTag_.find(Name::lookup(tag));
    if (!list) return nullptr;
    for (const auto& e : list->entries)
        if (e.object && e.object->activeInHierarchy_) return e.object;
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    findAllWithTag(tag, out);
    return out;
}

void World::findAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
    // Clearing comes before the lookup, so an unknown tag leaves a reused vector empty instead of
    // holding the last call's results.
    out.clear();
    const auto* list = byTag_.find(Name::lookup(tag));
    if (!list) return;
    for (const auto& e : list->entries)
        if (e.object && e.object->activeInHierarchy_) out.push_back(e.object);
}

Object* World::find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    // Without a slash, substr(0, npos) is the whole string. For "Ship/Gun" the lookup uses "Ship"
    // and findChild gets "Gun".
    const auto* list = byName_.find(Name::lookup(nameOrPath.substr(0, slash)));
    if (!list) return nullptr;
    for (const auto& e : list->entries) {
        Object* o = e.object;
        if (!o) continue;
        if (slash == std::string_view::npos) {
            if (o->activeInHierarchy_) return o;
            continue;
        }
        if (o->parent_) continue;  // a path starts at a root
        Object* found = o->findChild(nameOrPath.substr(slash + 1));
        // Several roots may share a name, so a root without a matching active child does not end
        // the search; the next one is tried.
        if (found && found->activeInHierarchy_) return found;
    }
    return nullptr;
}

std::vector<Object*> World::objects() const {
    std::vector<Object*> out;
    for (Object* o : objects_)
        if (o) out.push_back(o);
    return out;
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    // Slots in objects_ can be null. The result is a separate vector, so applyPendingScene can
    // destroy objects while it walks the list.
    for (Object* o : objects_)
        if (o && !o->parent_) out.push_back(o);
    return out;
}

TemplateRef World::findTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end())
        return TemplateRef(it->second, std::string(name));
    // Only a name missing from the cache reaches the loader. A DataError is logged and becomes an
    // empty reference; other exceptions pass through to the caller.
    try {
        Object* root = Loader::loadTemplate(*this, name);
        return TemplateRef(root, std::string(name));
    } catch (const DataError& e) {
        log::error(e.what());
        return {};
    }
}

std::optional<TemplateRef> World::findTemplateCached(std::string_view name) const {
    auto it = templates_.find(name);
    // Nothing is loaded here, and nullopt tells "not cached" apart from a reference.
    if (it == templates_.end()) return std::nullopt;
    return TemplateRef(it->second, std::string(name));
}

void World::cacheTemplate(const std::string& name, Object* root) {
    templates_[name] = root;
}
void World::uncacheTemplate(const std::string& name) {
    // Only the map entry goes; the tree it pointed to is not freed here.
    templates_.erase(name);
}

std::shared_ptr<const void> World::cachedRecord(std::type_index type, const std::string& name) const {
    // The key pairs type and name, so records of different types can share a name. The pointer
    // comes back untyped, and the caller must cast it to the type it asked for.
    auto it = records_.find({type, name});
    return it == records_.end() ? nullptr : it->second;
}

void World::cacheRecord(std::type_index type, const std::string& name, std::shared_ptr<const void> record) {
    records_[{type, name}] = std::move(record);
}

std::shared_ptr<SceneLoad> World::requestScene(std::string_view name) {
    if (!content_.hasScene(name)) {
        log::error("scene load: no scene \"" + std::string(name) + "\"");
        return nullptr;
    }
    std::vector<Object*> roots;
    try {
        // Loading comes before the pending request is touched, so a scene that is missing or
        // refused leaves an earlier request in place.
        roots = Loader::loadScene(*this, name);
    } catch (const DataError& e) {
        log::error(std::string("scene load: \"") + std::string(name) + "\" refused: " + e.what());
        return nullptr;
    }
    // A newer request replaces one that has not taken effect yet.
    if (pendingScene_)
        for (Object* r : pendingScene_->roots)
            freeTemplateTree(r);
    auto op = std::make_shared<SceneLoad>();
    op->name = std::string(name);
    pendingScene_ = PendingScene{op, std::move(roots)};
    return op;
}

bool World::loadScene(std::string_view name) {
    return requestScene(name) != nullptr;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string_view name) {
    auto op = requestScene(name);
    // With the flag cleared, applyPendingScene keeps the load waiting at 0.9 until the holder of
    // the handle sets it.
    if (op) op->allowActivation = false;
    return op;
}

void World::applyPendingScene() {
    if (!pendingScene_) return;
    SceneLoad& op = *pendingScene_->op;
    // The file is read at the request; the load is "ready" at the next frame end and then waits to be let in.
    op.progress = 0.9f;
    if (!op.allowActivation) return;
    // The request is moved out and the slot emptied before any object is destroyed or created. A
    // scene requested by code running during the switch is then kept for a later call instead of
    // being wiped.
    PendingScene pending = std::move(*pendingScene_);
    pendingScene_.reset();

    // Only roots are tested for being kept.
    for (Object* r : roots())
        if (!r->keptAcrossLoads_) destroy(*r);
    flushDestroys();

    std::vector<const Object*> originals(pending.roots.begin(), pending.roots.end());
    // The name changes before the new trees are built, so code that runs during instantiation
    // already sees the new scene's name.
    sceneName_ = pending.op->name;
    // The loaded roots serve as templates: the world receives copies, and the originals are freed
    // straight after.
    instantiateTrees(originals, std::nullopt, std::nullopt, nullptr);
    for (Object* r : pending.roots)
        freeTemplateTree(r);
    pending.op->progress = 1.0f;
    pending.op->done = true;
    // Systems hear of the scene once the handle reads done, and the onSceneLoaded callback comes
    // last, if one is set.
    for (System* s : systems_)
        s->sceneLoaded();
    if (onSceneLoaded) onSceneLoaded(sceneName_);
}

}  // namespace engine
