#pragma once
// Run-time state inside a component. Components are copied from templates (and from live objects) at
// instantiation; the copy takes the design values and starts its run-time state afresh.

#include <utility>

namespace engine::render {

template <class T>
struct RunState {
    T value{};

    RunState() = default;
    RunState(const RunState&) {}
    RunState& operator=(const RunState&) { return *this; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

}  // namespace engine::render
