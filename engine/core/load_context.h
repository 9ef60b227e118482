#pragma once
// What a field reader knows while a data file loads: where it is (for messages) and how to reach the rest of
// the file, other templates and records.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/template_ref.h"

namespace engine {

class World;
class Object;
struct StructInfo;

// A data file that cannot be loaded; the message names the file, the object path, the component and the
// field.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

class LoadContext {
public:
    // loading: the templates whose loads are under way around this file, outermost first.
    LoadContext(World& world, std::string file, std::vector<std::string> loading = {})
        : world_(world), file_(std::move(file)), loading_(std::move(loading)) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }

    // Where the reader is, for messages.
    std::string objectPath;
    std::string component;
    std::string field;

    std::string where() const;
    [[noreturn]] void fail(const std::string& what) const;

    // A reference to an object of this file by path; assigned once the whole file is built. The callback may
    // throw DataError (a missing component, say) and the message keeps this field's place.
    void deferReference(std::string path, std::function<void(Object*)> assign);

    // A template named by a field (to spawn later): one still loading is fine once its root exists.
    TemplateRef loadTemplate(std::string_view name);
    // A template placed as an object here (root or child): one still loading would include itself.
    TemplateRef placeTemplate(std::string_view name);
    std::shared_ptr<const void> loadRecord(std::type_index type, const StructInfo& info,
                                           std::string_view name);

    // For the loader.
    struct Deferred {
        std::string path;
        std::function<void(Object*)> assign;
        std::string objectPath, component, field;
    };
    std::vector<Deferred>& deferred() { return deferred_; }

private:
    bool isLoading(std::string_view name) const;
    TemplateRef load(std::string_view name);

    World& world_;
    std::string file_;
    std::vector<std::string> loading_;
    std::vector<Deferred> deferred_;
};

// Points references of a fresh copy at the copies of their targets; anything outside the copied tree stays.
class Remap {
public:
    Id operator()(Id id) const;
};

}  // namespace engine
