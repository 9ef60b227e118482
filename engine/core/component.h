#pragma once
// The base of every behaviour. A component lives on one object; the World calls its lifecycle steps in the
// order of the loop (creation, enable, start, physics and frame steps, disable, destroy) and its contact
// callbacks. Overrides are public so the engine can tell which steps a class has.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/handle.h"
#include "engine/core/names.h"
#include "engine/core/value.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
class Routine;
struct ClassInfo;

// Names one running routine; reads as done once the routine has ended.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool done() const;
    explicit operator bool() const { return !done(); }
};

class Component {
public:
    Component() = default;
    // Copies are made from templates at instantiation: they take the design values, never the run-time state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Components come from the block pool: enemies made and destroyed all mission long reuse the storage of
    // those gone before. The virtual destructor hands back the size of the whole class.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    Id handleId() const { return id_; }
    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ClassInfo& classInfo() const { return *info_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active in the scene.
    bool isActiveAndEnabled() const;
    // Destruction of this component was requested and will be carried out at the next flush.
    bool destroyRequested() const { return destroyRequested_; }

    // Lifecycle steps; override what the behaviour needs.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void physicsStep(float /*step*/) {}
    virtual void frameStep(float /*dt*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contacts of a collider on this component's object, with the other collider.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collider& /*other*/) {}
    virtual void onCollisionStay(Collider& /*other*/) {}
    virtual void onCollisionExit(Collider& /*other*/) {}

    // Timed routines. By name: the class registered it (with at most one argument). Directly: the name is the
    // method's, so that stopping by name reaches it too. Either way the body runs at once up to its first
    // wait.
    RoutineHandle startRoutine(Name name, const Value& arg = {});
    RoutineHandle startRoutine(Name name, Routine routine);
    // Ends every running copy of that name; the one executing now runs on to its next wait.
    void stopRoutine(Name name);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(Name name) const;

    // Delayed and repeating calls of a registered method, in scaled seconds.
    void invoke(Name method, float delay);
    void invokeRepeating(Name method, float firstDelay, float period);
    void cancelInvoke(Name method);
    void cancelInvoke();
    bool isInvoking(Name method) const;

    // Calls the method registered under this name on this component; false if there is none.
    bool callMethod(Name method, const Value& arg = {});
    bool hasMethod(Name method) const;

protected:
    // Names another component of the object that every frame step reads, so that the frame walk asks for it
    // a few components ahead; at most kFetchLines cache lines of it. Only ever fetched, never read through:
    // it may be left naming what is gone.
    static constexpr std::size_t kFetchLines = 3;
    void fetchAheadOfFrameStep(const Component* sibling);

private:
    friend class World;
    friend class Scheduler;
    friend class Object;
    friend struct ComponentAccess;

    // A frame step reads the first line of its component: the base stays within it, so that a small
    // behaviour's own fields share that line too.
    Object* object_ = nullptr;
    const ClassInfo* info_ = nullptr;
    Id id_;
    const void* frameStepReads_ = nullptr;  // see fetchAheadOfFrameStep
    static constexpr std::uint32_t kUnlisted = UINT32_MAX;
    std::uint32_t frameIndex_ = kUnlisted;    // place in the world's frame-step list
    std::uint32_t physicsIndex_ = kUnlisted;  // place in the world's physics-step list
    std::uint32_t routines_ = 0;              // the scheduler slot of its newest running routine; 0: none
    bool enabled_ = true;
    bool created_ = false;  // creation step ran
    bool live_ = false;     // enable step ran and no disable step since
    bool started_ = false;
    bool startQueued_ = false;  // in the world's list of components that may start
    bool destroyRequested_ = false;
    std::uint8_t frameStepReadsLines_ = 0;  // see fetchAheadOfFrameStep
};

}  // namespace engine
