#pragma once
// What an "Animator" is made of, written in its fields:
//
//     {"component": "Animator", "fields": {
//       "initial": "Idle",
//       "states": [
//         {"name": "Idle", "length": 0.8, "loop": true,
//          "sprites": [{"time": 0, "sprite": "diver_a"}, {"time": 0.4, "sprite": "diver_b"}]},
//         {"name": "Shot", "length": 0.5, "loop": false,
//          "scale": [{"time": 0, "value": [1, 1]}, {"time": 0.25, "value": [1.2, 1.2]}, {"time": 0.5,
//          "value": [1, 1]}], "alpha": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.6}], "events":
//          [{"time": 0.25, "method": "Fire", "argument": 2}]}],
//       "transitions": [
//         {"from": "Idle", "to": "Shot", "when": ["Shot"]},
//         {"from": "Shot", "to": "Idle", "when": ["!Shot"], "atEnd": true},
//         {"from": "any", "to": "Bank", "when": ["speedHorizontal > 0.5"]}]}}
//
// A state lasts `length` seconds and loops or stops at its end. Its keys (sprite, scale, alpha; times in
// 0..length, in order) are its visual effect: a sprite key holds until the next, scale and alpha run straight
// from key to key; a state without keys of a kind leaves that property alone. Scale is the object's local x
// and y scale, sprite and alpha those of the object's "Sprite". An event calls the method of that name, with
// its argument, on every enabled component of the object that has one.
//
// Conditions are "name" (a bool parameter is true), "!name" (false), "name > number" or "name < number" (a
// float parameter). Parameters are the names the conditions use, case-sensitive; any other name set from code
// is ignored. A transition leaves its state ("any": every state but its target) when all its conditions hold,
// and with "atEnd" only once the state has reached its end (a looping state: the end of a cycle).

#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/math.h"
#include "engine/core/names.h"
#include "engine/core/value.h"
#include "engine/render/sprite_name.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::render {

struct SpriteKey {
    float time = 0;
    SpriteName sprite;
    static void describe(Describe<SpriteKey>& d);
};

struct ScaleKey {
    float time = 0;
    Vec2 value{1, 1};
    static void describe(Describe<ScaleKey>& d);
};

struct AlphaKey {
    float time = 0;
    float value = 1;
    static void describe(Describe<AlphaKey>& d);
};

// A constant bool, whole number, real number or string passed to an event's method.
struct EventArgument {
    Value value;
};

struct AnimationEvent {
    float time = 0;
    Name method;
    EventArgument argument;
    static void describe(Describe<AnimationEvent>& d);
};

struct AnimationState {
    Name name;
    float length = 1;
    bool loop = true;
    // Pooled, as every copy of an animated template copies its states.
    PooledVector<SpriteKey> sprites;
    PooledVector<ScaleKey> scale;
    PooledVector<AlphaKey> alpha;
    PooledVector<AnimationEvent> events;
    static void describe(Describe<AnimationState>& d);
};

struct Condition {
    enum class Test { IsTrue, IsFalse, Above, Below };
    Name parameter;
    Test test = Test::IsTrue;
    float threshold = 0;
    bool onBool() const { return test == Test::IsTrue || test == Test::IsFalse; }
};

struct AnimationTransition {
    Name from;  // "any": every state
    Name to;
    PooledVector<Condition> when;
    bool atEnd = false;
    static void describe(Describe<AnimationTransition>& d);
};

// Reads a condition from its text; false (with what is wrong) if it is not one.
bool parseCondition(const std::string& text, Condition& out, std::string& problem);

}  // namespace engine::render
