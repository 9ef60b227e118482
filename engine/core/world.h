#pragma once
// The World owns every object of the running game and runs the frame loop:
//   1 input  2 start steps  3 physics steps (callbacks, move, contacts, destroys)  4 start steps
//   5 frame steps  6 routines, then delayed calls  7 animation  8 destroys and scene load  9 render

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene_watcher.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"
#include "engine/core/template_ref.h"
#include "engine/core/time.h"

namespace engine {

// An asynchronous scene load: progress runs to 0.9 while loading, then waits for allowActivation.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allowActivation = true;
    bool done = false;
};

class World {
public:
    explicit World(std::filesystem::path contentRoot);
    // Several content folders, adding up (see Content).
    explicit World(std::vector<std::filesystem::path> contentRoots);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool hasCurrent();

    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Content& content() { return content_; }
    Input& input() { return input_; }

    void addSystem(System& system);
    void removeSystem(System& system);
    // A system the world owns; it goes after the objects when the world goes.
    template <class S, class... A>
    S& emplaceSystem(A&&... args) {
        auto owned = std::make_unique<S>(std::forward<A>(args)...);
        S& s = *owned;
        ownedSystems_.push_back(std::move(owned));
        addSystem(s);
        return s;
    }

    // Runs one frame of the loop.
    void runFrame();

    // --- objects ---
    // An empty active object, made in code.
    Object& createObject(Name name, Object* parent = nullptr);
    // Copies a template's (or a live object's) whole tree, keeping its names. Creation and enable steps of an
    // active copy run inside the call; its start steps come later in the loop.
    Object* instantiate(const Object& original, std::optional<Vec3> position = {},
                        std::optional<float> rotation = {}, Object* parent = nullptr);
    Object* instantiate(const TemplateRef& t, std::optional<Vec3> position = {},
                        std::optional<float> rotation = {}, Object* parent = nullptr);
    // A template by name; empty (logged) if it is missing or refused.
    TemplateRef findTemplate(std::string_view name);
    std::optional<TemplateRef> findTemplateCached(std::string_view name) const;

    // Queued: carried out at the end of the current physics step or frame. With a delay, in scaled seconds;
    // asked again, the earliest deadline wins.
    void destroy(Object& object, float delay = 0);
    void destroy(Component& component);
    // Survives scene loads (moved to the root if it is not one).
    void keepAcrossLoads(Object& object);

    // --- lookups: active objects only, in creation order ---
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // The same into a list kept by the caller (cleared first), for lookups made every frame.
    void findAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
    // By exact name, or by a path of names from a root ("Canvas/Panel/Label").
    Object* find(std::string_view nameOrPath) const;
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const;
    template <class T>
    T* findFirst(bool includeInactive = false) const;
    // Every live object, in creation order (inactive included).
    std::vector<Object*> objects() const;
    std::vector<Object*> roots() const;

    // --- scenes ---
    // Reads and checks the scene now; it replaces the current one at the end of this frame. False (logged)
    // for an unknown or refused scene, which leaves the current one running.
    bool loadScene(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    std::function<void(const std::string&)> onSceneLoaded;

    // --- watching (the lab trace) ---
    void addWatcher(SceneWatcher& watcher);
    void removeWatcher(SceneWatcher& watcher);
    bool watched() const { return watcherCount_ > 0; }
    // For the parts that own the state: an animator's bool changed.
    void animatorBoolChanged(Component& animator, Name parameter, bool value);
    // Where the watchers' lines go: one JSON object a line, into the --trace file; unset, nothing is written.
    std::function<void(const std::string& line)> traceLine;

    // Runs fn on the main loop at the start of a coming frame; callable from any thread.
    void post(std::function<void()> fn);
    bool hasPosted() const;
    // Runs what was posted so far, now (the loop does this every frame; start-up code waiting for a service
    // before the first frame does it by hand).
    void runPosted();

    // --- for the engine's own parts ---
    template <class S>
    S* system() const;
    // Every system in the order they were added (the order the loop calls them and the window draws them).
    const std::vector<System*>& systems() const { return systems_; }
    void registerComponent(Object& o, std::unique_ptr<Component> c);
    // Counts components destroyed while their object stays (see SiblingRef).
    std::uint64_t componentsDestroyedAlone() const { return componentsDestroyedAlone_; }
    // Creation and enable steps of a component added at run time to an active object.
    void bringToLife(Component& c);
    void setComponentEnabled(Component& c, bool on);
    void setObjectActive(Object& o, bool on);
    // Moving under a switched-off parent switches an object off in the scene, and the reverse.
    void reparented(Object& o, bool wasActive);
    // Calls fn, logging what it throws with the class and step it was in.
    template <class Fn>
    void guarded(const Component& c, const char* step, Fn&& fn);
    // Template objects loaded from data, for the loader.
    Object& createTemplateObject(Name name, Object* parent);
    Object* cloneAsTemplate(const Object& original, Object* parent);
    // Several roots copied together, so that their references to each other point at the copies.
    std::vector<Object*> cloneAsTemplates(std::span<Object* const> originals);
    void cacheTemplate(const std::string& name, Object* root);
    void uncacheTemplate(const std::string& name);
    void freeTemplateTree(Object* root);
    std::shared_ptr<const void> cachedRecord(std::type_index type, const std::string& name) const;
    void cacheRecord(std::type_index type, const std::string& name, std::shared_ptr<const void> record);

private:
    struct PendingScene {
        std::shared_ptr<SceneLoad> op;
        std::vector<Object*> roots;  // template objects
    };

    friend class Object;
    // Objects by name (or tag), a list for each: names are small dense numbers, so the lists sit in an array.
    // An object taken out leaves a hole that keeps its creation serial, so that removing one of thousands of
    // bullets shifts nothing; the holes go at the frame end once they are a quarter of the list.
    class NameIndex {
    public:
        struct Entry {
            std::uint64_t serial;
            Object* object;  // null: a hole
        };
        struct List {
            PooledVector<Entry> entries;
            std::size_t holes = 0;
        };
        const List* find(Name key) const { return key.id() < lists_.size() ? &lists_[key.id()] : nullptr; }
        List* find(Name key) { return key.id() < lists_.size() ? &lists_[key.id()] : nullptr; }
        List& at(Name key) {
            if (key.id() >= lists_.size())
                lists_.resize(std::max<std::size_t>(key.id() + 1, 2 * lists_.size()));
            return lists_[key.id()];
        }
        // Names whose lists have holes, to be looked at by compact().
        std::vector<std::uint32_t> holed;
        void compact();

    private:
        std::vector<List> lists_;
    };
    Object* newObject(Name name, bool isTemplate);
    // Keeps each list of an index in creation order.
    static void index(NameIndex& index, Name key, Object& o);
    static void unindex(NameIndex& index, Name key, Object& o);
    Object* cloneTree(const Object& src, Object* parent, bool asTemplate, std::vector<Object*>& made);
    void remapCopies(const std::vector<Object*>& made);
    // The marks cloneTree leaves on the originals, walked through their trees.
    void clearCloneMarks(std::span<const Object* const> originals);
    Object* instantiateTrees(std::span<const Object* const> originals, std::optional<Vec3> position,
                             std::optional<float> rotation, Object* parent);
    void activateTree(Object* o);
    void deactivateTree(Object* o);
    // The creation step, which puts the component in the start list.
    void creationStep(Component& c);
    // The enable step: the component is switched on, so it may start (again in the list if it was dropped).
    void enableStep(Component& c);
    void runStarts();
    void physicsStepOnce();
    void frameSteps();
    void flushDestroys();
    void destroyNow(Object* o);
    void destroyComponentNow(Component* c);
    void beginDestroyCallbacks(Object* o);
    void tellDestroyed(Object* o);
    void freeTree(Object* o);
    void unregisterComponent(Component* c);
    void compactLists();
    void dueDelayedDestroys();
    void applyPendingScene();
    std::shared_ptr<SceneLoad> requestScene(std::string_view name);

    template <class Fn>
    void tellWatchers(Fn&& fn);

    static World* current_;

    Content content_;
    Time time_;
    Scheduler scheduler_{time_};
    Input input_;
    std::vector<System*> systems_;
    std::vector<std::unique_ptr<System>> ownedSystems_;
    // What system<S>() found, by a number each S gets once; cleared when a system comes or goes.
    mutable std::vector<void*> systemByKind_;
    static std::size_t nextSystemKind();

    std::vector<Object*> objects_;  // live objects in creation order; null where destroyed
    // Live objects by tag and by name, each list in creation order (switched-off ones included).
    NameIndex byTag_;
    NameIndex byName_;
    std::vector<Component*> frameList_;    // components with a frame step, in creation order
    std::vector<Component*> physicsList_;  // components with a physics step
    // Created, not started, and not yet seen unable to start (switched off); a component dropped from it
    // joins again at its enable step, in its creation order. A start pass empties it.
    struct PendingStart {
        std::uint64_t order;
        Id id;
    };
    std::vector<PendingStart> startPending_;
    std::uint64_t startSerial_ = 0;
    // When each component's creation step ran, by its handle slot (0: not yet): start steps keep this order.
    // Kept here rather than in the component, which it would push past its first cache line.
    std::vector<std::uint64_t> startOrders_;
    std::uint64_t& startOrder(const Component& c);
    static constexpr std::size_t kNoStartPass = SIZE_MAX;
    std::size_t startCursor_ = kNoStartPass;  // the entry the running start pass is at
    // Holes left in objects_, frameList_ and physicsList_ since they were last compacted.
    std::size_t objectHoles_ = 0, frameHoles_ = 0, physicsHoles_ = 0;
    double physicsAccumulator_ = 0;

    std::uint64_t componentsDestroyedAlone_ = 0;

    std::vector<Id> destroyQueue_;
    std::vector<std::pair<Id, double>> delayedDestroys_;
    // Kept between flushes so that destroying things every frame allocates nothing once warmed up. Each is
    // moved out while in use, so a nested flush only loses the reuse, never the contents.
    std::vector<Id> destroyBatch_;
    std::vector<Id> dueScratch_;
    std::vector<Object*> destroyOrder_;
    // The same for instantiation: the copies made, their roots, and a walk through the originals.
    std::vector<Object*> madeScratch_;
    std::vector<Object*> rootsScratch_;
    std::vector<const Object*> walkScratch_;

    std::vector<Object*> templateRoots_;  // every template tree this world owns
    std::map<std::string, Object*, std::less<>> templates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> records_;

    std::vector<SceneWatcher*> watchers_;  // null where one left while they were being told
    std::size_t watcherCount_ = 0;
    std::uint64_t nextSerial_ = 1;

    std::optional<PendingScene> pendingScene_;
    std::string sceneName_;

    mutable std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedBatch_;  // main thread only
};

template <class T>
std::vector<T*> World::findAll(bool includeInactive) const {
    std::vector<T*> out;
    for (Object* o : objects_) {
        if (!o || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* World::findFirst(bool includeInactive) const {
    for (Object* o : objects_) {
        if (!o || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class Fn>
void World::tellWatchers(Fn&& fn) {
    // By index: a watcher may leave (or another come) while they are told.
    for (std::size_t i = 0; i < watchers_.size(); ++i)
        if (SceneWatcher* w = watchers_[i]) fn(*w);
}

template <class S>
S* World::system() const {
    // Queries look their system up on every call: each class's answer is kept until the systems change.
    static const std::size_t kind = nextSystemKind();
    if (kind < systemByKind_.size() && systemByKind_[kind]) return static_cast<S*>(systemByKind_[kind]);
    for (System* s : systems_)
        if (auto* t = dynamic_cast<S*>(s)) {
            if (systemByKind_.size() <= kind) systemByKind_.resize(kind + 1, nullptr);
            systemByKind_[kind] = t;
            return t;
        }
    return nullptr;
}

void logCallbackFailure(const Component& c, const char* step, const char* what);

template <class Fn>
void World::guarded(const Component& c, const char* step, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        logCallbackFailure(c, step, e.what());
    }
}

// Short forms for game code, on the current world.
inline World& world() {
    return World::current();
}
inline Time& gameTime() {
    return World::current().time();
}

}  // namespace engine
