// The frame loop and the per-step component lists.
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/class_info.h"
#include "engine/core/log.h"

namespace engine {

World* World::current_ = nullptr;

World::World(std::filesystem::path contentRoot)
    : World(std::vector<std::filesystem::path>{std::move(contentRoot)}) {}

World::World(std::vector<std::filesystem::path> contentRoots) : content_(std::move(contentRoots)) {
    assert(!current_ && "one world at a time");
    current_ = this;
    // Room for a busy frame's destructions from the start, rather than growing in the middle of a mission.
    constexpr std::size_t kDestructionsAFrame = 256;
    destroyQueue_.reserve(kDestructionsAFrame);
    destroyBatch_.reserve(kDestructionsAFrame);
    delayedDestroys_.reserve(kDestructionsAFrame);
    dueScratch_.reserve(kDestructionsAFrame);
}

World::~World() {
    // Tear down without lifecycle callbacks: the game is over, nothing should react.
    for (Object* o : objects_)
        if (o && !o->parent_) freeTree(o);
    for (Object* t : templateRoots_)
        freeTree(t);
    systems_.clear();
    systemByKind_.clear();
    while (!ownedSystems_.empty())
        ownedSystems_.pop_back();  // the newest first
    current_ = nullptr;
}

World& World::current() {
    assert(current_ && "no world is running");
    return *current_;
}

bool World::hasCurrent() {
    return current_ != nullptr;
}

void logCallbackFailure(const Component& c, const char* step, const char* what) {
    std::string where = c.classInfo().name;
    if (c.object().name().str().size()) where += " on \"" + c.object().path() + "\"";
    log::error(where + ": " + step + " failed: " + what);
}

void World::addSystem(System& system) {
    systems_.push_back(&system);
    systemByKind_.clear();
}
void World::removeSystem(System& system) {
    std::erase(systems_, &system);
    systemByKind_.clear();
}

std::size_t World::nextSystemKind() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::addWatcher(SceneWatcher& watcher) {
    if (std::find(watchers_.begin(), watchers_.end(), &watcher) != watchers_.end()) return;
    watchers_.push_back(&watcher);
    ++watcherCount_;
}

void World::removeWatcher(SceneWatcher& watcher) {
    auto it = std::find(watchers_.begin(), watchers_.end(), &watcher);
    if (it == watchers_.end()) return;
    *it = nullptr;  // compacted at the frame end, never while the list is walked
    --watcherCount_;
}

void World::animatorBoolChanged(Component& animator, Name parameter, bool value) {
    if (watched()) tellWatchers([&](SceneWatcher& w) { w.animatorBoolChanged(animator, parameter, value); });
}

void World::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

bool World::hasPosted() const {
    std::lock_guard lock(postMutex_);
    return !posted_.empty();
}

void World::runPosted() {
    // The list run last time hands its storage to the queue, so that what is posted every frame allocates
    // nothing once warmed up. Moved out while in use: a call that runs the posted work again only loses that.
    std::vector<std::function<void()>> batch = std::move(postedBatch_);
    batch.clear();
    {
        std::lock_guard lock(postMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            log::error(std::string("posted call failed: ") + e.what());
        }
    }
    batch.clear();
    postedBatch_ = std::move(batch);
}

void World::runFrame() {
    time_.beginFrame();

    // 1. Input, then the results of asynchronous calls.
    input_.dispatch();
    for (System* s : systems_)
        s->input();
    runPosted();

    // 2. Start steps.
    runStarts();

    // 3. Physics steps on an accumulator of scaled time.
    physicsAccumulator_ += time_.deltaTime();
    while (physicsAccumulator_ + 1e-9 >= Time::kPhysicsStep) {
        physicsAccumulator_ -= Time::kPhysicsStep;
        physicsStepOnce();
    }

    // 4. Start steps of what the physics steps created.
    runStarts();

    // 5. Frame steps.
    frameSteps();

    // 6. Routines, then delayed calls.
    scheduler_.resumeDue();

    // 7. Animation.
    for (System* s : systems_)
        s->animate(time_.deltaTime());

    // 8. Destructions, then a requested scene load.
    dueDelayedDestroys();
    flushDestroys();
    applyPendingScene();
    compactLists();
    if (!watchers_.empty()) {
        tellWatchers([](SceneWatcher& w) { w.frameEnded(); });
        std::erase(watchers_, nullptr);
    }

    // 9. Render.
    for (System* s : systems_)
        s->render();
}

void World::runStarts() {
    bool anyDone = false;
    // New components may join the list while it is walked; they start in this same pass. One that joins again
    // behind the cursor waits for the next pass, as it would have had it stayed in its place.
    for (startCursor_ = 0; startCursor_ < startPending_.size(); ++startCursor_) {
        Component* c = HandleTable::instance().component(startPending_[startCursor_].id);
        startPending_[startCursor_].id = {};
        anyDone = true;
        if (!c) continue;
        c->startQueued_ = false;
        // Switched off: its enable step brings it back.
        if (c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        c->started_ = true;
        guarded(*c, "start", [c] { c->start(); });
    }
    startCursor_ = kNoStartPass;
    if (anyDone) std::erase_if(startPending_, [](const PendingStart& p) { return !p.id; });
}

std::uint64_t& World::startOrder(const Component& c) {
    if (c.id_.index >= startOrders_.size())
        startOrders_.resize(std::max<std::size_t>(c.id_.index + 1, HandleTable::instance().capacity()));
    return startOrders_[c.id_.index];
}

void World::creationStep(Component& c) {
    c.created_ = true;
    startOrder(c) = 0;  // the slot may have held another component's
    guarded(c, "creation", [&c] { c.onCreate(); });
    const std::uint64_t order = ++startSerial_;
    startOrder(c) = order;
    c.startQueued_ = true;
    startPending_.push_back({order, c.id_});
}

void World::enableStep(Component& c) {
    c.live_ = true;
    // The order is set once the creation step has queued it: an enable step inside onCreate waits for that.
    const std::uint64_t order = c.created_ ? startOrder(c) : 0;
    if (order != 0 && !c.started_ && !c.startQueued_) {
        auto at = std::lower_bound(startPending_.begin(), startPending_.end(), order,
                                   [](const PendingStart& p, std::uint64_t o) { return p.order < o; });
        const auto index = static_cast<std::size_t>(at - startPending_.begin());
        startPending_.insert(at, {order, c.id_});
        if (startCursor_ != kNoStartPass && index <= startCursor_) ++startCursor_;
        c.startQueued_ = true;
    }
    guarded(c, "enable", [&c] { c.onEnable(); });
}

void World::physicsStepOnce() {
    const float step = Time::kPhysicsStep;
    time_.beginPhysicsStep(step);
    std::size_t n = physicsList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = physicsList_[i];
        if (!c || !c->started_ || !c->live_) continue;
        guarded(*c, "physics step", [c, step] { c->physicsStep(step); });
    }
    for (System* s : systems_)
        s->physicsMove(step);
    for (System* s : systems_)
        s->physicsContacts();
    time_.endPhysicsStep();
    flushDestroys();
}

void World::frameSteps() {
    // A live component is enabled on an active object (its enable step ran, its disable step has not): the
    // flag is its own, so the walk need not read every object.
    // Components and objects made and destroyed all game long sit scattered in memory, and a frame step
    // does little with each. A short list stays in the cache from one frame to the next; past that, the walk
    // asks for a component's first line a few steps ahead, then, once that has arrived, for the rest of it,
    // its object's first line and what it named to be fetched, so that the steps do not wait on memory one
    // after another.
    const float dt = time_.deltaTime();
    const std::size_t n = frameList_.size();
    constexpr std::size_t kFetchAheadFrom = 8192;
    constexpr std::size_t kFirstLineAhead = 8, kRestAhead = 4;
    constexpr std::size_t kLine = 64;
    const bool fetchAhead = n >= kFetchAheadFrom;
    auto fetch = [](const void* p, std::size_t from, std::size_t lines) {
        const auto* bytes = static_cast<const char*>(p);
        for (std::size_t l = from; l < lines; ++l)
            __builtin_prefetch(bytes + l * kLine);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (fetchAhead) {
            if (i + kFirstLineAhead < n)
                if (const Component* ahead = frameList_[i + kFirstLineAhead]) __builtin_prefetch(ahead);
            if (i + kRestAhead < n)
                if (const Component* ahead = frameList_[i + kRestAhead]) {
                    __builtin_prefetch(ahead->object_);
                    fetch(ahead, 1, (ahead->info_->size + kLine - 1) / kLine);
                    fetch(ahead->frameStepReads_, 0, ahead->frameStepReadsLines_);
                }
        }
        Component* c = frameList_[i];
        if (!c || !c->started_ || !c->live_) continue;
        guarded(*c, "frame step", [c, dt] { c->frameStep(dt); });
    }
}

void World::registerComponent(Object& o, std::unique_ptr<Component> owned) {
    Component* c = owned.get();
    c->object_ = &o;
    c->id_ = HandleTable::instance().add(c);
    assert(c->info_ && "components are made through their class info");
    o.components_.push_back(std::move(owned));
    if (o.isTemplate_) return;
    if (o.activeInHierarchy_)
        for (System* s : systems_)
            s->componentsChanged(o);
    if (c->info_->hasFrameStep) {
        c->frameIndex_ = static_cast<std::uint32_t>(frameList_.size());
        frameList_.push_back(c);
    }
    if (c->info_->hasPhysicsStep) {
        c->physicsIndex_ = static_cast<std::uint32_t>(physicsList_.size());
        physicsList_.push_back(c);
    }
}

void World::unregisterComponent(Component* c) {
    if (c->frameIndex_ != Component::kUnlisted) {
        frameList_[c->frameIndex_] = nullptr;
        ++frameHoles_;
    }
    if (c->physicsIndex_ != Component::kUnlisted) {
        physicsList_[c->physicsIndex_] = nullptr;
        ++physicsHoles_;
    }
    c->frameIndex_ = c->physicsIndex_ = Component::kUnlisted;
    scheduler_.stopAll(*c);
    HandleTable::instance().remove(c->id_);
}

namespace {
// Holes are skipped by every walk; closing them moves the entries after them and rewrites their places,
// which touches every one of them, so it waits until the holes are a quarter of the list.
bool worthCompacting(std::size_t holes, std::size_t size) {
    return holes > 0 && holes * 4 >= size;
}
}  // namespace

void World::compactLists() {
    auto compact = [](auto& list, std::size_t& holes, auto setIndex) {
        if (!worthCompacting(holes, list.size())) return;
        holes = 0;
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            setIndex(list[w], w);
            ++w;
        }
        list.resize(w);
    };
    compact(objects_, objectHoles_, [](Object* o, std::size_t i) { o->listIndex_ = i; });
    compact(frameList_, frameHoles_,
            [](Component* c, std::size_t i) { c->frameIndex_ = static_cast<std::uint32_t>(i); });
    compact(physicsList_, physicsHoles_,
            [](Component* c, std::size_t i) { c->physicsIndex_ = static_cast<std::uint32_t>(i); });
    byName_.compact();
    byTag_.compact();
}

void World::NameIndex::compact() {
    std::erase_if(holed, [this](std::uint32_t key) {
        List& list = lists_[key];
        if (list.holes == 0) return true;  // refilled by renames
        if (!worthCompacting(list.holes, list.entries.size())) return false;
        std::erase_if(list.entries, [](const Entry& e) { return !e.object; });
        list.holes = 0;
        return true;
    });
}

}  // namespace engine
