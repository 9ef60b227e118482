#pragma once
// What the engine knows of a component class or a data record: its name in the data files, how to make and
// copy one, its fields by name, its routines and methods by name, and which loop steps it overrides.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/names.h"
#include "engine/core/value.h"

namespace engine {

class LoadContext;
class Remap;

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> read;
    // Only for fields that hold references: points them at the copies made by an instantiation.
    std::function<void(void* self, const Remap& remap)> remap;
};

struct StructInfo {
    std::string name;
    // Makes a fresh value (records only).
    std::function<std::shared_ptr<void>()> makeShared;
    std::vector<FieldInfo> fields;
    // Each returns an empty string when the loaded value is sound, else what is wrong with it.
    std::vector<std::function<std::string(const void* self)>> checks;

    const FieldInfo* field(std::string_view fieldName) const;
};

struct RoutineEntry {
    std::function<Routine(Component&, const Value&)> make;
};

struct MethodEntry {
    std::function<void(Component&, const Value&)> call;
};

struct ClassInfo : StructInfo {
    explicit ClassInfo(std::type_index t) : type(t) {}

    std::type_index type;
    std::size_t size = 0;  // of the whole class, for the frame walk's fetching ahead
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    // The component as the class's own type, where its field readers expect it.
    void* (*self)(Component*) = nullptr;
    std::unordered_map<Name, RoutineEntry> routines;
    std::unordered_map<Name, MethodEntry> methods;
    bool hasFrameStep = false;
    bool hasPhysicsStep = false;
    bool hasContacts = false;
    // Which contact callbacks the class overrides: bit (trigger ? 0 : 3) + phase, phases enter, stay, exit.
    std::uint8_t contactCallbacks = 0;
    bool hasRemap = false;
    bool described = false;
};

class ClassRegistry {
public:
    static ClassRegistry& instance();

    ClassInfo& ensure(std::type_index type, const std::function<std::unique_ptr<ClassInfo>()>& make);
    // Gives a class its name in the data files.
    void setName(ClassInfo& info, std::string_view name);
    const ClassInfo* find(std::string_view name) const;

private:
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType_;
    std::unordered_map<std::string, ClassInfo*> byName_;
};

namespace detail {

template <class T>
std::unique_ptr<ClassInfo> makeClassInfo() {
    static_assert(alignof(T) <= alignof(std::max_align_t),
                  "components come from a pool of plainly aligned blocks");
    auto info = std::make_unique<ClassInfo>(std::type_index(typeid(T)));
    info->name = typeid(T).name();
    info->size = sizeof(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
        info->clone = [](const Component& c) {
            return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
        };
    }
    info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
    // A class that keeps the base's empty step is left out of that step's list.
    info->hasFrameStep = !std::is_same_v<decltype(&T::frameStep), decltype(&Component::frameStep)>;
    info->hasPhysicsStep = !std::is_same_v<decltype(&T::physicsStep), decltype(&Component::physicsStep)>;
    auto bit = [](bool overridden, int n) { return static_cast<std::uint8_t>(overridden ? 1 << n : 0); };
    info->contactCallbacks = static_cast<std::uint8_t>(
        bit(!std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)>, 0) |
        bit(!std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)>, 1) |
        bit(!std::is_same_v<decltype(&T::onTriggerExit), decltype(&Component::onTriggerExit)>, 2) |
        bit(!std::is_same_v<decltype(&T::onCollisionEnter), decltype(&Component::onCollisionEnter)>, 3) |
        bit(!std::is_same_v<decltype(&T::onCollisionStay), decltype(&Component::onCollisionStay)>, 4) |
        bit(!std::is_same_v<decltype(&T::onCollisionExit), decltype(&Component::onCollisionExit)>, 5));
    info->hasContacts = info->contactCallbacks != 0;
    return info;
}

}  // namespace detail

// The class info of T, made on first use. Data files find a class only once it is registered by name
// (see registerClass in describe.h).
template <class T>
ClassInfo& classInfoOf() {
    static ClassInfo& info = ClassRegistry::instance().ensure(typeid(T), detail::makeClassInfo<T>);
    return info;
}

}  // namespace engine
