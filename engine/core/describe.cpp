/*
 * Turns parsed JSON into typed values and stops loading with a message that names the place when
 * something does not fit. readFields looks up each key in a StructInfo and calls that field's
 * reader, which usually ends in a Codec. The codecs check type and range first and report through
 * LoadContext::fail, which throws. Nested reads share one context, so each level extends its field
 * path and restores it afterwards. Templates and records go through the context to Loader, whose
 * errors are wrapped with the name being loaded.
 */
#include "engine/core/describe.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/core/loader.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A value as it appears in the file, cut short: a message quotes it, it must not flood the log.
std::string shortDump(const Json& j) {
    constexpr std::size_t kMax = 60;
    std::string s = j.dump();
    if (s.size() > kMax) s = s.substr(0, kMax) + "...";
    return s;
}

}  // namespace

// Scalars are quoted with their value so the message shows what to look for; lists and objects are
// named by kind only, as they can be large.
std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "the whole number " + shortDump(j);
        case Json::value_t::number_float:
            return "the number " + shortDump(j);
        case Json::value_t::string:
            return "the string " + shortDump(j);
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

void Codec<int>::read(const Json& j, int& out, LoadContext& ctx) {
    // True for signed and unsigned alike. 2.0 is held as a float, so it is refused even though its
    // value is whole.
    if (!j.is_number_integer()) ctx.fail("expected a whole number, found " + jsonTypeName(j));
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    // Big positive numbers are held unsigned, the rest signed; each is compared in its own type.
    bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                       : j.get<std::int64_t>() >= lo && j.get<std::int64_t>() <= hi;
    // For example 3000000000 is held unsigned and exceeds 2147483647, so it fails here before the
    // cast below could change it.
    if (!fits)
        ctx.fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                 ", found " + jsonTypeName(j));
    out = static_cast<int>(j.get<std::int64_t>());
}

void Codec<float>::read(const Json& j, float& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number, found " + jsonTypeName(j));
    // Whole numbers are accepted too: 3 becomes 3.0f. A value such as 1e39 fits the JSON's double
    // but turns into infinity here, which the next line refuses.
    float f = j.get<float>();
    if (!std::isfinite(f)) ctx.fail("expected a number that fits a float, found " + jsonTypeName(j));
    out = f;
}

namespace {

// out needs room for max floats. Entries the list leaves out are not written, so the caller's
// starting values act as the defaults.
void readNumbers(const Json& j, float* out, std::size_t min, std::size_t max, LoadContext& ctx,
                 const char* what) {
    // The size is checked before anything is written, which keeps the loop inside out.
    if (!j.is_array() || j.size() < min || j.size() > max)
        ctx.fail(std::string("expected ") + what + ", found " + jsonTypeName(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            ctx.fail(std::string("expected ") + what + ", found " + jsonTypeName(j[i]) + " at [" +
                     std::to_string(i) + "]");
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i]))
            ctx.fail(std::string("expected ") + what + " with numbers that fit a float, found " +
                     jsonTypeName(j[i]) + " at [" + std::to_string(i) + "]");
    }
}

}  // namespace

void Codec<Vec2>::read(const Json& j, Vec2& out, LoadContext& ctx) {
    float v[2] = {0, 0};
    readNumbers(j, v, 2, 2, ctx, "[x, y]");
    out = {v[0], v[1]};
}

void Codec<Vec3>::read(const Json& j, Vec3& out, LoadContext& ctx) {
    // With [4, 5] the third entry stays 0, giving (4, 5, 0).
    float v[3] = {0, 0, 0};
    readNumbers(j, v, 2, 3, ctx, "[x, y] or [x, y, z]");
    out = {v[0], v[1], v[2]};
}

void Codec<Color>::read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        // Alpha starts at 255, so the form without alpha is opaque.
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        // A wrong length skips the scan and leaves n at 0, which is refused below. "#FF8000" gives
        // 255, 128, 0 with n = 3, so about (1, 0.5, 0, 1); nine characters must yield all four
        // parts.
        if (s.size() == 7 || s.size() == 9) n = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a);
        if (n < 3 || (s.size() == 9 && n != 4))
            ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + s);
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    float v[4] = {1, 1, 1, 1};
    readNumbers(j, v, 3, 4, ctx, "[r, g, b] or [r, g, b, a] in 0..1, or \"#RRGGBB\"");
    out = {v[0], v[1], v[2], v[3]};
}

void Codec<Layer>::read(const Json& j, Layer& out, LoadContext& ctx) {
    std::string s;
    Codec<std::string>::read(j, s, ctx);
    auto l = layerFromName(s);
    if (!l) ctx.fail("no layer \"" + s + "\" (Default, Player, Enemy, NoQuery, UI)");
    out = *l;
}

void Codec<TemplateRef>::read(const Json& j, TemplateRef& out, LoadContext& ctx) {
    // Emptied first, so null clears whatever the field held by default.
    out = {};
    if (j.is_null()) return;
    std::string name;
    if (j.is_string())
        name = j.get<std::string>();
    else if (j.is_object() && j.contains("template") && j["template"].is_string())
        name = j["template"].get<std::string>();
    else
        ctx.fail("expected a template name, found " + jsonTypeName(j));
    // loadTemplate rather than placeTemplate: a field may point back at a template still being
    // built, but not at a group.
    out = ctx.loadTemplate(name);
}

void readFields(const StructInfo& info, void* self, const Json& fields, LoadContext& ctx) {
    if (!fields.is_object()) ctx.fail("expected an object of fields, found " + jsonTypeName(fields));
    std::string outer = ctx.field;
    // The JSON object is a sorted map, so fields are read in key order, not in file order. Keys
    // that are absent leave their members untouched.
    for (const auto& [key, value] : fields.items()) {
        // Inside "wave" the key "speed" becomes "wave.speed". It is set before the lookup so that
        // an unknown field is named in the message.
        ctx.field = outer.empty() ? key : outer + "." + key;
        const FieldInfo* f = info.field(key);
        if (!f) ctx.fail("unknown field");
        f->read(self, value, ctx);
    }
    ctx.field = outer;
}

void remapFields(const StructInfo& info, void* self, const Remap& r) {
    for (const auto& f : info.fields)
        if (f.remap) f.remap(self, r);
}

// Checks run in the order they were registered, and the first problem ends the load because fail
// throws.
void runChecks(const StructInfo& info, const void* self, LoadContext& ctx) {
    for (const auto& check : info.checks) {
        std::string problem = check(self);
        if (!problem.empty()) ctx.fail(problem);
    }
}

// Parts that are empty are left out. A full result reads: a.json: object "Wave/Enemy", component
// Mover, field "speed".
std::string LoadContext::where() const {
    std::string w = file_;
    if (!objectPath.empty()) w += ": object \"" + objectPath + "\"";
    if (!component.empty()) w += ", component " + component;
    if (!field.empty()) w += ", field \"" + field + "\"";
    return w;
}

// Callers depend on this throwing: they use the value straight after the check, with no return in
// between.
void LoadContext::fail(const std::string& what) const {
    throw DataError(where() + ": " + what);
}

// The current place is stored with the path, because the context moves on to other fields before
// assign runs.
void LoadContext::deferReference(std::string path, std::function<void(Object*)> assign) {
    deferred_.push_back({std::move(path), std::move(assign), objectPath, component, field});
}

bool LoadContext::isLoading(std::string_view name) const {
    for (const std::string& n : loading_)
        if (n == name) return true;
    return false;
}

TemplateRef LoadContext::loadTemplate(std::string_view name) {
    if (isLoading(name)) {
        if (auto existing = world_.findTemplateCached(name)) return *existing;
        // Its root is not made yet, so the way here ran through that root: loading again would recurse.
        fail("template \"" + std::string(name) + "\" includes itself");
    }
    TemplateRef t = load(name);
    if (t && t->isGroup()) fail("template \"" + std::string(name) + "\" is a group: only a scene places it");
    return t;
}

// Unlike loadTemplate, this accepts a group, and it refuses a template in progress even when its
// root is already cached.
TemplateRef LoadContext::placeTemplate(std::string_view name) {
    // A copy of a tree still being built would have to contain itself.
    if (isLoading(name)) fail("template \"" + std::string(name) + "\" includes itself");
    return load(name);
}

TemplateRef LoadContext::load(std::string_view name) {
    TemplateRef t;
    try {
        if (auto existing = world_.findTemplateCached(name)) return *existing;
        // loading_ is passed along so that nested loads can recognise the templates already under
        // way.
        Object* root = Loader::loadTemplate(world_, name, loading_);
        t = TemplateRef(root, std::string(name));
    } catch (const DataError& e) {
        // Each level adds its own place in front of the inner message, so a failure deep in nested
        // templates shows the whole chain.
        fail(std::string("template \"") + std::string(name) + "\" refused: " + e.what());
    }
    return t;
}

// The type is erased here; the caller must cast the result back to the type it passed in.
std::shared_ptr<const void> LoadContext::loadRecord(std::type_index type, const StructInfo& info,
                                                    std::string_view name) {
    try {
        return Loader::loadRecord(world_, type, info, name);
    } catch (const DataError& e) {
        fail(std::string("record \"") + std::string(name) + "\" refused: " + e.what());
    }
}

}  // namespace engine
