#pragma once
// A call that a widget makes when it is used: a method registered by name on a component of an object named
// in the data, with an optional constant argument. In a data file:
//
//     {"object": "Manager", "component": "ManagerGeneraly", "method": "MissionDisplay", "argument": "play"}
//
// "component" is the class's name in the data files; without it the first component with the method is
// called. "argument" is a string, a whole number or a number; without it the widget passes its own value (a
// toggle's state, a slider's value, a text input's text), or nothing for a button.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/names.h"
#include "engine/core/value.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace engine::ui {

struct MethodCall {
    Ref<Object> object;
    std::string component;
    Name method;
    Value argument;

    // The component that answers this call on that object, or nullptr.
    Component* target(const Object& o) const;
    // Calls it with the constant argument, or else with the widget's value; false (logged) if the object or
    // its component is gone.
    bool invoke(const Value& widgetValue = {}) const;
};

}  // namespace engine::ui
