#pragma once
// "Animator": a small state machine from data (see animation_data.h for the format). It advances at the
// animation step of the loop (step 7): transitions first, on the parameters set since the last step, then the
// state's clock, its events and its visual keys. Switched on again, it starts over from its initial state
// with every parameter false or 0.

#include <cstdint>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"
#include "engine/render/animation_data.h"
#include "engine/render/run_state.h"

namespace engine::render {

class AnimationSystem;

class Animator : public Component {
public:
    PooledVector<AnimationState> states;
    PooledVector<AnimationTransition> transitions;
    Name initial;               // none: the first state
    bool unscaledTime = false;  // runs on loop time, also while the game's time scale is 0 (menus)

    // Parameters by name, case-sensitive; a name no condition uses, or of the other kind, is ignored.
    void setParameter(Name name, bool on);
    void setParameter(Name name, float value);
    bool boolParameter(Name name) const;
    float floatParameter(Name name) const;

    // Starts the state from its beginning; an unknown name is logged and changes nothing.
    void play(Name state);
    Name state() const;
    float stateTime() const { return run_->time; }
    // A state that does not loop has reached its end.
    bool stateEnded() const { return run_->endReached; }

    // One animation step of dt seconds.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;
    ~Animator() override;
    static void describe(Describe<Animator>& d);

private:
    friend class AnimationSystem;
    struct Parameter {
        Name name;
        bool isBool;
        bool on = false;
        float value = 0;
    };
    struct Run {
        int state = -1;
        float time = 0;
        bool endReached = false;
        std::size_t nextEvent = 0;
        std::uint32_t generation = 0;  // counts state changes, so an event that changes state stops the rest
        PooledVector<Parameter> parameters;
        PooledVector<Name> warned;  // event methods already reported missing
        AnimationSystem* system = nullptr;
        std::size_t slot = 0;
    };

    int indexOf(Name state) const;
    void enter(int index);
    void reset();
    Parameter* parameter(Name name);
    const Parameter* parameter(Name name) const;
    bool holds(const Condition& c) const;
    void takeTransition();
    // Fires the current state's events up to time `upTo`; false if one of them changed the state or switched
    // the animator off.
    bool fireEvents(float upTo);
    void callEvent(const AnimationEvent& e);
    void applyKeys(const AnimationState& s, float t);

    RunState<Run> run_;
};

}  // namespace engine::render
