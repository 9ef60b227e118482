/*
 * Runs the animator's state machine. Each advance() takes at most one transition, moves the clock,
 * fires the events it passed and writes the visual keys to the transform and the Sprite;
 * parameters set in between count at the next advance(). What changes while playing lives in run_.
 * States start through enter(), which bumps generation, and fireEvents() compares that count to
 * notice that a called method has changed the state under it.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/animation_data_codec.h"
#include "engine/render/animation_system.h"
#include "engine/render/sprite.h"

namespace engine::render {
namespace {

const Name kAnyState("any");
// Clocks add up 1/60 s steps in floats; an event or a state's end this close counts as reached.
constexpr float kTimeSlack = 1e-4f;

template <class K>
bool inOrder(const PooledVector<K>& keys, float length) {
    // Starting from 0 also refuses a negative first time. Equal times are allowed.
    float last = 0;
    for (const K& k : keys) {
        if (k.time < last || k.time > length) return false;
        last = k.time;
    }
    return true;
}

// Needs at least one key, in time order. Before the first key and after the last, the nearest
// value holds. With alpha 1 at 0 and 0.6 at 0.5, t = 0.25 is halfway and gives 0.8. Two keys at
// the same time make a jump: the earlier ends one ramp, the later starts the next.
template <class K, class V>
V sampleLinear(const PooledVector<K>& keys, float t, V (*mixer)(V, V, float)) {
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            float span = b.time - a.time;
            return mixer(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().value;
}

float mixFloat(float a, float b, float t) {
    return lerp(a, b, t);
}
Vec2 mixVec(Vec2 a, Vec2 b, float t) {
    return lerp(a, b, t);
}

// Returns the first problem found, or an empty string. Playback relies on these rules: ordered
// keys for sampling and events, known targets for transitions and one kind per parameter.
std::string checkAnimator(const Animator& a) {
    for (std::size_t i = 0; i < a.states.size(); ++i) {
        const AnimationState& s = a.states[i];
        std::string where = "state \"" + s.name.str() + "\": ";
        if (s.name.empty()) return "every state needs a name";
        if (s.name == kAnyState) return "\"any\" stands for every state and cannot name one";
        for (std::size_t k = 0; k < i; ++k)
            if (a.states[k].name == s.name) return where + "named twice";
        // Written as a negation so that NaN is refused too.
        if (!(s.length >= 0)) return where + "length cannot be negative";
        if (!inOrder(s.sprites, s.length) || !inOrder(s.scale, s.length) || !inOrder(s.alpha, s.length) ||
            !inOrder(s.events, s.length))
            return where + "key and event times must be in order, within 0 to the length";
    }
    auto exists = [&](Name n) {
        return std::any_of(a.states.begin(), a.states.end(),
                           [n](const AnimationState& s) { return s.name == n; });
    };
    if (!a.initial.empty() && !exists(a.initial)) return "no state \"" + a.initial.str() + "\" to start in";
    // Collected across all transitions, because a parameter is shared by them and has a single
    // kind.
    std::vector<Condition> seen;
    for (const AnimationTransition& t : a.transitions) {
        if (t.from != kAnyState && !exists(t.from))
            return "a transition from the unknown state \"" + t.from.str() + "\"";
        if (!exists(t.to)) return "a transition to the unknown state \"" + t.to.str() + "\"";
        for (const Condition& c : t.when) {
            for (const Condition& s : seen)
                if (s.parameter == c.parameter && s.onBool() != c.onBool())
                    return "\"" + c.parameter.str() + "\" is tested both as a bool and as a number";
            seen.push_back(c);
        }
    }
    return {};
}

}  // namespace

void Animator::describe(Describe<Animator>& d) {
    d.field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("initial", &Animator::initial)
        .field("unscaledTime", &Animator::unscaledTime)
        .check(checkAnimator);
}

int Animator::indexOf(Name state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

Name Animator::state() const {
    return run_->state >= 0 ? states[static_cast<std::size_t>(run_->state)].name : Name();
}

void Animator::reset() {
    // The parameters are the names the conditions test, all false or 0.
    run_->parameters.clear();
    for (const AnimationTransition& t : transitions)
        for (const Condition& c : t.when)
            if (!parameter(c.parameter)) run_->parameters.push_back({c.parameter, c.onBool()});
    run_->state = -1;
    // An unknown initial name, which indexOf reports as -1, falls back to the first state.
    if (!states.empty()) enter(initial.empty() ? 0 : std::max(0, indexOf(initial)));
}

void Animator::onEnable() {
    reset();
    if (AnimationSystem* s = AnimationSystem::of(world())) s->add(*this);
}

void Animator::onDisable() {
    if (run_->system) run_->system->remove(*this);
}

Animator::~Animator() {
    // The system holds a raw pointer that would dangle. After onDisable() the link is already null
    // and this does nothing.
    if (run_->system) run_->system->remove(*this);
}

Animator::Parameter* Animator::parameter(Name name) {
    for (Parameter& p : run_->parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::parameter(Name name) const {
    for (const Parameter& p : run_->parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::setParameter(Name name, bool on) {
    Parameter* p = parameter(name);
    // Setting the value it already has returns here, so the world hears of real changes only.
    if (!p || !p->isBool || p->on == on) return;
    p->on = on;
    world().animatorBoolChanged(*this, name, on);
}

void Animator::setParameter(Name name, float value) {
    if (Parameter* p = parameter(name); p && !p->isBool) p->value = value;
}

bool Animator::boolParameter(Name name) const {
    const Parameter* p = parameter(name);
    return p && p->isBool && p->on;
}

float Animator::floatParameter(Name name) const {
    const Parameter* p = parameter(name);
    return p && !p->isBool ? p->value : 0.0f;
}

void Animator::enter(int index) {
    Run& r = *run_;
    r.state = index;
    r.time = 0;
    r.endReached = false;
    r.nextEvent = 0;
    // Counts re-entering the same state as well, so an event that replays its own state also stops
    // the remaining events.
    ++r.generation;
}

void Animator::play(Name state) {
    int index = indexOf(state);
    if (index < 0) {
        log::warning("Animator on \"" + object().path() + "\": no state \"" + state.str() + "\" to play");
        return;
    }
    enter(index);
}

bool Animator::holds(const Condition& c) const {
    const Parameter* p = parameter(c.parameter);
    // A parameter that is not in the list fails the condition, even a negated one.
    if (!p) return false;
    switch (c.test) {
        case Condition::Test::IsTrue:
            return p->on;
        case Condition::Test::IsFalse:
            return !p->on;
        case Condition::Test::Above:
            return p->value > c.threshold;
        case Condition::Test::Below:
            return p->value < c.threshold;
    }
    return false;
}

// The first transition in list order that fits wins. An empty condition list counts as fulfilled,
// so with atEnd alone a state moves on once it has ended.
void Animator::takeTransition() {
    Name current = state();
    for (const AnimationTransition& t : transitions) {
        bool fromAny = t.from == kAnyState;
        // "any" skips a transition into the current state, which would otherwise restart it on
        // each step while the conditions hold. Naming the state in both from and to does allow a
        // restart.
        if (fromAny ? t.to == current : t.from != current) continue;
        // endReached comes from the previous advance(), so the transition follows one step after
        // the end. A looping state clears it again on the next step unless another cycle ends.
        if (t.atEnd && !run_->endReached) continue;
        if (!std::all_of(t.when.begin(), t.when.end(), [this](const Condition& c) { return holds(c); }))
            continue;
        enter(indexOf(t.to));
        return;
    }
}

void Animator::callEvent(const AnimationEvent& e) {
    bool heard = false;
    Object& o = object();
    // By index: a method may add components to the object.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->enabled() || !c->hasMethod(e.method)) continue;
        heard = true;
        c->callMethod(e.method, e.argument.value);
    }
    if (heard) return;
    // Remembered per method name, so a looping state does not repeat the warning each cycle.
    auto& warned = run_->warned;
    if (std::find(warned.begin(), warned.end(), e.method) != warned.end()) return;
    warned.push_back(e.method);
    log::warning("Animator on \"" + o.path() + "\": no component has the method \"" + e.method.str() +
                 "\" for an event of state \"" + state().str() + "\"");
}

bool Animator::fireEvents(float upTo) {
    Run& r = *run_;
    const std::uint32_t generation = r.generation;
    const auto& events = states[static_cast<std::size_t>(r.state)].events;
    // The slack lets an event at 0.25 fire with the clock at 0.24995, where rounding left it
    // short.
    while (r.nextEvent < events.size() && events[r.nextEvent].time <= upTo + kTimeSlack) {
        // nextEvent moves on before the method runs; if the method calls play(), the 0 set by
        // enter() stays in place.
        callEvent(events[r.nextEvent++]);
        if (r.generation != generation || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::advance(float dt) {
    if (states.empty()) return;
    Run& r = *run_;
    // Covers a step before any state was entered, such as when states were added after enabling.
    if (r.state < 0) reset();
    takeTransition();
    const AnimationState& s = states[static_cast<std::size_t>(r.state)];
    float t = r.time + std::max(0.0f, dt);
    // A looping state of length 0 takes the other branch, since subtracting 0 would never end the
    // loop below.
    if (s.loop && s.length > 0) {
        r.endReached = false;
        // With length 0.8 and t = 10, fmod leaves about 0.4 and t becomes 1.2: one full cycle of
        // events fires, then the clock stands near 0.4.
        if (t >= s.length * 3) t = s.length + std::fmod(t, s.length);  // a huge step skips whole cycles
        // With length 0.8, t = 0.81 fires the events left up to 0.8, then restarts at 0.01 with
        // the event index at 0, so the call after this block can fire an event at time 0 in the
        // same step.
        while (t >= s.length - kTimeSlack) {
            if (!fireEvents(s.length)) return;
            // Within the slack t may be just under the length, and the difference would be
            // negative.
            t = std::max(0.0f, t - s.length);
            r.nextEvent = 0;
            r.endReached = true;
        }
        r.time = t;
    } else {
        // Snapping to the exact length makes the last keys apply in full and keeps the clock
        // there. nextEvent is not reset, so events do not fire again.
        r.time = t >= s.length - kTimeSlack ? s.length : t;
        if (r.time >= s.length) r.endReached = true;
    }
    // After a change of state or a switch-off, s is no longer what should be shown, so its keys
    // are skipped.
    if (!fireEvents(r.time)) return;
    applyKeys(s, r.time);
}

void Animator::applyKeys(const AnimationState& s, float t) {
    if (!s.scale.empty()) {
        Vec2 v = sampleLinear<ScaleKey, Vec2>(s.scale, t, mixVec);
        // Scale keys carry x and y; z is read back so that it survives.
        Vec3 ls = transform().localScale();
        transform().setLocalScale({v.x, v.y, ls.z});
    }
    if (s.sprites.empty() && s.alpha.empty()) return;
    Sprite* sprite = object().getComponent<Sprite>();
    if (!sprite) return;
    if (!s.sprites.empty()) {
        // The first sprite also shows before its own time. Of several keys at or before t the last
        // wins.
        const SpriteKey* shown = &s.sprites.front();
        for (const SpriteKey& k : s.sprites)
            if (k.time <= t) shown = &k;
        sprite->sprite = shown->sprite;
    }
    if (!s.alpha.empty()) sprite->color.a = sampleLinear<AlphaKey, float>(s.alpha, t, mixFloat);
}

}  // namespace engine::render
