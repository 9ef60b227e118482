/*
 * Turns the JSON of an animator's parts into their structs. The describe functions tie field names
 * to members, while two Codec readers handle the fields that need their own rules: event arguments
 * of several types and conditions written as text. A condition goes from its Codec through the
 * string reader to parseCondition, whose problem text becomes the load failure.
 */
#include "engine/render/animation_data.h"

#include <cctype>
#include <cstdlib>

#include "engine/render/animation_data_codec.h"
#include "engine/render/sprite_name_codec.h"

namespace engine::render {
namespace {

// Text that is all whitespace gives "": the first loop stops at b, and the second cannot go below
// a. The casts matter because isspace is undefined for negative char values.
std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// Refusing inner spaces and operator characters is what turns down "two words", "!!Shot" and
// "!speed > 1".
bool plainName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (std::isspace(static_cast<unsigned char>(c)) || c == '<' || c == '>' || c == '!') return false;
    return true;
}

}  // namespace

bool parseCondition(const std::string& text, Condition& out, std::string& problem) {
    // Filled in before parsing so that each early return already carries it. It is set on success
    // too, so callers must go by the result; out changes only on success.
    problem = "expected \"name\", \"!name\", \"name > number\" or \"name < number\", found \"" + text + "\"";
    std::string s = trim(text);
    // "speedHorizontal > 0.5" splits at index 16 into the name "speedHorizontal" and the number
    // "0.5", both after trimming.
    std::size_t op = s.find_first_of("<>");
    if (op == std::string::npos) {
        bool negated = !s.empty() && s[0] == '!';
        std::string name = trim(negated ? s.substr(1) : s);
        if (!plainName(name)) return false;
        out = {Name(name), negated ? Condition::Test::IsFalse : Condition::Test::IsTrue, 0};
        return true;
    }
    std::string name = trim(s.substr(0, op));
    std::string number = trim(s.substr(op + 1));
    if (!plainName(name) || number.empty()) return false;
    char* end = nullptr;
    float threshold = std::strtof(number.c_str(), &end);
    // The whole rest must be a number: "0.5x" stops at the x, and "speed >= 1" leaves "= 1", where
    // strtof reads nothing.
    if (end != number.c_str() + number.size()) return false;
    out = {Name(name), s[op] == '>' ? Condition::Test::Above : Condition::Test::Below, threshold};
    return true;
}

void SpriteKey::describe(Describe<SpriteKey>& d) {
    d.field("time", &SpriteKey::time).field("sprite", &SpriteKey::sprite);
}

void ScaleKey::describe(Describe<ScaleKey>& d) {
    d.field("time", &ScaleKey::time).field("value", &ScaleKey::value);
}

void AlphaKey::describe(Describe<AlphaKey>& d) {
    d.field("time", &AlphaKey::time).field("value", &AlphaKey::value);
}

void AnimationEvent::describe(Describe<AnimationEvent>& d) {
    d.field("time", &AnimationEvent::time)
        .field("method", &AnimationEvent::method)
        .field("argument", &AnimationEvent::argument)
        .check([](const AnimationEvent& e) { return e.method.empty() ? "an event needs a method" : ""; });
}

void AnimationState::describe(Describe<AnimationState>& d) {
    d.field("name", &AnimationState::name)
        .field("length", &AnimationState::length)
        .field("loop", &AnimationState::loop)
        .field("sprites", &AnimationState::sprites)
        .field("scale", &AnimationState::scale)
        .field("alpha", &AnimationState::alpha)
        .field("events", &AnimationState::events);
}

void AnimationTransition::describe(Describe<AnimationTransition>& d) {
    d.field("from", &AnimationTransition::from)
        .field("to", &AnimationTransition::to)
        .field("when", &AnimationTransition::when)
        .field("atEnd", &AnimationTransition::atEnd);
}

}  // namespace engine::render

namespace engine {

void Codec<render::EventArgument>::read(const Json& j, render::EventArgument& out, LoadContext& ctx) {
    if (j.is_null())
        out.value = {};
    else if (j.is_boolean())
        out.value = j.get<bool>();
    else if (j.is_number_integer())
        out.value = j.get<int>();
    else if (j.is_number())
        out.value = j.get<float>();
    else if (j.is_string())
        out.value = j.get<std::string>();
    else
        ctx.fail("expected a bool, number or string, found " + jsonTypeName(j));
}

void Codec<render::Condition>::read(const Json& j, render::Condition& out, LoadContext& ctx) {
    std::string text, problem;
    Codec<std::string>::read(j, text, ctx);
    if (!render::parseCondition(text, out, problem)) ctx.fail(problem);
}

}  // namespace engine
