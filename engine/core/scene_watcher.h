#pragma once
// A listener on the running scene, for tools that report what happens in it (the lab trace). The world tells
// every listener as things happen; with none listening, each hook costs one test of an empty list.

#include "engine/core/names.h"

namespace engine {

class Object;
class Component;

class SceneWatcher {
public:
    virtual ~SceneWatcher() = default;
    // The object's own flag changed: told before a switch-off reaches its subtree, after a switch-on did.
    virtual void objectSwitched(Object& /*object*/, bool /*on*/) {}
    // Each object of a subtree being destroyed, top first, before any destroy step: names and parents intact.
    virtual void objectDestroyed(Object& /*object*/) {}
    // The root of a template copy became active in the scene: instantiated, switched on (a pool's hand-out),
    // or brought along by a parent switched on.
    virtual void copyActivated(Object& /*root*/) {}
    // An animator's bool parameter took a new value.
    virtual void animatorBoolChanged(Component& /*animator*/, Name /*parameter*/, bool /*value*/) {}
    // The frame's destructions and scene load are carried out; only drawing is left.
    virtual void frameEnded() {}
};

}  // namespace engine
