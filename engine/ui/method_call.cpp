/*
 * Reads widget calls from data and carries them out by name. Reading checks the JSON's shape at
 * once but defers the object path, and the deferred step stores the object and checks that it
 * answers the method. That step and invoke both pick the component through target, so a call is
 * checked by the rule it later runs by.
 */
#include "engine/ui/method_call.h"

#include <limits>
#include <set>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/method_call_codec.h"

namespace engine::ui {

// Without a class name the first component with the method wins. With one, the first component of
// that class is returned even if it lacks the method, so callers have to test for that.
Component* MethodCall::target(const Object& o) const {
    for (const auto& c : o.components()) {
        if (component.empty() ? c->hasMethod(method) : c->classInfo().name == component) return c.get();
    }
    return nullptr;
}

bool MethodCall::invoke(const Value& widgetValue) const {
    Object* o = object.get();
    if (!o) {
        log::warning("ui: the object for \"" + method.str() + "\" is gone");
        return false;
    }
    Component* c = target(*o);
    // The component is looked up on each call, not kept from loading. A constant argument takes
    // precedence over the widget's value.
    if (!c || !c->callMethod(method, argument.empty() ? widgetValue : argument)) {
        log::warning("ui: \"" + o->path() + "\" has no " + (component.empty() ? "component" : component) +
                     " with the method \"" + method.str() + "\"");
        return false;
    }
    return true;
}

}  // namespace engine::ui

namespace engine {

void Codec<ui::MethodCall>::read(const Json& j, ui::MethodCall& out, LoadContext& ctx) {
    static const std::set<std::string, std::less<>> kKeys{"object", "component", "method", "argument"};
    out = {};
    if (!j.is_object())
        ctx.fail(R"(expected {"object": "path", "method": "Name"}, found )" + jsonTypeName(j));
    for (const auto& [key, _] : j.items())
        if (!kKeys.count(key)) ctx.fail("unknown key \"" + key + "\" in a call");
    if (!j.contains("object") || !j["object"].is_string()) ctx.fail(R"(a call needs "object": "path")");
    if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
        ctx.fail(R"(a call needs "method": "Name")");
    out.method = Name(j["method"].get<std::string>());
    if (j.contains("component")) {
        if (!j["component"].is_string())
            ctx.fail("a call's \"component\" is a class name, found " + jsonTypeName(j["component"]));
        out.component = j["component"].get<std::string>();
    }
    if (j.contains("argument")) {
        const Json& a = j["argument"];
        if (a.is_string()) {
            out.argument = a.get<std::string>();
        } else if (a.is_number_integer()) {
            constexpr long long kMin = std::numeric_limits<int>::min(),
                                kMax = std::numeric_limits<int>::max();
            // Unsigned values are compared as unsigned, since one beyond the long long range could
            // turn negative if read as signed. 3000000000 is refused, being above 2147483647.
            bool fits = a.is_number_unsigned()
                            ? a.get<unsigned long long>() <= static_cast<unsigned long long>(kMax)
                            : a.get<long long>() >= kMin && a.get<long long>() <= kMax;
            if (!fits) ctx.fail("the argument " + a.dump() + " is too large for a whole number");
            out.argument = static_cast<int>(a.get<long long>());
        } else if (a.is_number_float()) {
            out.argument = a.get<float>();
        } else if (!a.is_null()) {
            // A null argument is let through and leaves the argument empty, as if the key were
            // absent.
            ctx.fail("an argument is a string, a whole number or a number, found " + jsonTypeName(a));
        }
    }
    // The lambda holds references to out and ctx, so both must stay where they are until the
    // deferred references are resolved.
    ctx.deferReference(j["object"].get<std::string>(), [&out, &ctx](Object* o) {
        out.object = o;
        if (out.target(*o)) {
            // A named class was matched without regard to the method, hence the second test.
            if (out.component.empty() || out.target(*o)->hasMethod(out.method)) return;
            ctx.fail(out.component + " has no method \"" + out.method.str() + "\"");
        }
        if (out.component.empty())
            ctx.fail("object \"" + o->path() + "\" has no component with the method \"" + out.method.str() +
                     "\"");
        ctx.fail("object \"" + o->path() + "\" has no component \"" + out.component + "\"");
    });
}

}  // namespace engine
