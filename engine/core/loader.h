#pragma once
// Reads scenes, templates and records from JSON into template objects. Everything is checked here: a bad
// file is refused with the file, the object path and the field in the message, and nothing of it is kept.
//
// An object:   {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}
// A component: {"component": "ClassName", "enabled": true, "fields": {...}}
// A template placed in a scene or template: {"template": "Name", ...pose, "name", "active", "fields":
//   {"ClassName": {...}}, "children": [...]}
// A scene:     {"objects": [...]}
// A group:     a template file {"objects": [...]}: roots that scenes place together at their top level
//   ({"template": "Group", "set": {"Path/To/Object": {"ClassName": {fields}}}}), as every world scene places
//   its shell. Its references are paths from its roots, as a scene's. Any placed template takes "set" too.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class World;
class Object;
struct StructInfo;

class Loader {
public:
    // The template's root, cached in the world. Throws DataError. loading: the templates whose loads are
    // under way around this one, so that one including itself is refused rather than recursing.
    static Object* loadTemplate(World& world, std::string_view name, std::vector<std::string> loading = {});
    // The scene's roots, as template objects the caller frees. Throws DataError.
    static std::vector<Object*> loadScene(World& world, std::string_view name);
    static std::shared_ptr<const void> loadRecord(World& world, std::type_index type, const StructInfo& info,
                                                  std::string_view name);
};

}  // namespace engine
