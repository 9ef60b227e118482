/*
 * Turns JSON into template object trees, scenes and records. Objects are built in two phases over
 * one LoadContext: the reader creates objects and components depth first while references to other
 * objects pile up as deferred entries, then finish() resolves those against the complete tree and
 * runs the classes' checks. The context's path, component and field are moved along as reading
 * goes on, since error messages take their place in the file from them. A template is cached
 * before its contents are read and uncached on failure, while a record is cached only after its
 * checks.
 */
#include "engine/core/loader.h"

#include <set>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/describe.h"
#include "engine/core/json_parse.h"
#include "engine/core/world.h"

namespace engine {
namespace {

const std::set<std::string, std::less<>> kObjectKeys{"name",     "tag",   "layer",      "active",  "position",
                                                     "rotation", "scale", "components", "children"};
// There is no "components" key here: a placed template keeps the components it came with, and an
// entry can only change their fields.
const std::set<std::string, std::less<>> kInstanceKeys{"template", "name",     "tag",      "layer",
                                                       "active",   "position", "rotation", "scale",
                                                       "fields",   "children", "set"};
const std::set<std::string, std::less<>> kGroupKeys{"template", "set"};
const std::set<std::string, std::less<>> kComponentKeys{"component", "enabled", "fields"};

// One reader serves one file. made_ and the context's deferred list grow over all readObject()
// calls, so finish() must come once, after the last of them.
class FileReader {
public:
    FileReader(World& world, LoadContext& ctx) : world_(world), ctx_(ctx) {}

    // Returns the new object, or null when the entry placed a group, whose roots reach the caller
    // only through onRoot. A throw part way leaves the objects built so far in place; the Loader
    // functions free them from the roots they hold.
    Object* readObject(const Json& j, Object* parent, const std::string& parentPath) {
        if (!j.is_object()) ctx_.fail("expected an object, found " + jsonTypeName(j));
        bool isInstance = j.contains("template");
        // Asked before the key check, because a group accepts a different and much smaller set of
        // keys than a single placed template.
        if (isInstance && placesGroup(j, parentPath)) {
            readGroup(j, parent);
            return nullptr;
        }
        const auto& allowed = isInstance ? kInstanceKeys : kObjectKeys;
        for (const auto& [key, _] : j.items())
            if (!allowed.count(key)) {
                // No object exists yet, so the path for the message is put together from the raw
                // JSON, and falls back to the parent's path when the name is missing or not a
                // string.
                ctx_.objectPath =
                    parentPath + (j.contains("name") && j["name"].is_string()
                                      ? (parentPath.empty() ? "" : "/") + j["name"].get<std::string>()
                                      : "");
                ctx_.fail("unknown key \"" + key + "\"");
            }

        Object* o;
        std::string path;
        if (isInstance) {
            ctx_.objectPath = parentPath;
            ctx_.component.clear();
            ctx_.field = "template";
            std::string tname;
            Codec<std::string>::read(j["template"], tname, ctx_);
            TemplateRef t = ctx_.placeTemplate(tname);
            // The overrides below are written to this copy, so the cached template keeps its own
            // values. Without a "name" the copy goes by the template's, which is why the path is
            // taken from the object.
            o = world_.cloneAsTemplate(*t.get(), parent);
            if (j.contains("name")) o->setName(Name(readString(j["name"], "name")));
            path = join(parentPath, o->name().str());
            ctx_.objectPath = path;
        } else {
            ctx_.objectPath = parentPath;
            ctx_.component.clear();
            ctx_.field = "name";
            if (!j.contains("name")) ctx_.fail("an object needs a name");
            std::string name = readString(j["name"], "name");
            path = join(parentPath, name);
            ctx_.objectPath = path;
            o = &world_.createTemplateObject(Name(name), parent);
        }
        // Roots are announced before their pose, components and children are read. A field further
        // in may name the template being loaded, which works only once its root is cached, and a
        // failure further in must find the root already recorded so that it can be freed.
        if (!parent && onRoot) onRoot(o);
        readPose(j, *o);

        if (j.contains("components")) {
            const Json& comps = j["components"];
            ctx_.field = "components";
            if (!comps.is_array()) ctx_.fail("expected a list of components");
            for (const Json& c : comps)
                readComponent(c, *o, path);
        }
        if (isInstance && j.contains("fields")) readOverrides(j["fields"], *o, path);
        // Runs before "children", so these paths reach only objects that came with the template,
        // not the ones this entry adds.
        if (isInstance && j.contains("set"))
            readSet(
                j["set"], [o](std::string_view p) { return o->findChild(p); }, path);
        if (j.contains("children")) {
            const Json& kids = j["children"];
            ctx_.objectPath = path;
            ctx_.component.clear();
            ctx_.field = "children";
            if (!kids.is_array()) ctx_.fail("expected a list of objects");
            for (const Json& k : kids)
                readObject(k, o, path);
        }
        return o;
    }

    std::function<void(Object*)> onRoot;
    bool inScene = false;  // a group of roots may be placed only at a scene's top level

private:
    bool placesGroup(const Json& j, const std::string& parentPath) {
        ctx_.objectPath = parentPath;
        ctx_.component.clear();
        ctx_.field = "template";
        std::string tname;
        Codec<std::string>::read(j["template"], tname, ctx_);
        // A template still being loaded may already be in the cache, and this lookup only asks
        // whether it is a group. Refusing one that includes itself is left to the placeTemplate()
        // call that does the placing.
        auto cached = world_.findTemplateCached(tname);
        TemplateRef t = cached ? *cached : ctx_.placeTemplate(tname);
        return t && t->isGroup();
    }

    // {"template": "Group", "set": {...}}: each of the group's roots becomes a root here.
    void readGroup(const Json& j, Object* parent) {
        std::string tname = j["template"].get<std::string>();
        // A parent rules a group out even in a scene, since its roots could not become roots of
        // the scene there.
        if (!inScene || parent)
            ctx_.fail("\"" + tname + "\" is a group of roots: only a scene's top level places it");
        for (const auto& [key, _] : j.items())
            if (!kGroupKeys.count(key)) ctx_.fail("unknown key \"" + key + "\" (a group takes only \"set\")");
        TemplateRef t = ctx_.placeTemplate(tname);
        // Only the holder's children are copied. The holder exists to keep them together in the
        // cache and never appears in a scene.
        std::vector<Object*> placed = world_.cloneAsTemplates(t->children());
        // The copies are handed over before "set" is read, so that loadScene() can free them when
        // an override fails.
        if (onRoot)
            for (Object* o : placed)
                onRoot(o);
        if (j.contains("set"))
            readSet(
                j["set"],
                [&placed](std::string_view path) -> Object* {
                    // The first part of the path picks a root and the rest is looked up below it:
                    // "Shell/Bar/Icon" finds the root "Shell", then its child "Bar/Icon". Without
                    // a slash, substr(0, npos) is the whole path and the root itself is the
                    // target.
                    std::size_t slash = path.find('/');
                    for (Object* r : placed) {
                        if (r->name() != path.substr(0, slash)) continue;
                        if (slash == std::string_view::npos) return r;
                        if (Object* o = r->findChild(path.substr(slash + 1))) return o;
                    }
                    return nullptr;
                },
                "");
    }

    // "set": {"Path/To/Object": {"ClassName": {fields}}}: fields of components below a placed template.
    void readSet(const Json& j, const std::function<Object*(std::string_view)>& find,
                 const std::string& path) {
        ctx_.objectPath = path;
        ctx_.component.clear();
        ctx_.field = "set";
        if (!j.is_object()) ctx_.fail("expected {\"Path/To/Object\": {\"ClassName\": {fields}}}");
        for (const auto& [target, classes] : j.items()) {
            // The previous target's readOverrides() left its own path and component in the
            // context, so they are put back before a missing target can be reported.
            ctx_.objectPath = path;
            ctx_.component.clear();
            ctx_.field = "set";
            Object* o = find(target);
            if (!o) ctx_.fail("the template has no object \"" + target + "\" to set fields on");
            readOverrides(classes, *o, join(path, target));
        }
    }

    // An empty parent adds no slash: "" and "Hud" give "Hud", while "Hud" and "Score" give
    // "Hud/Score".
    static std::string join(const std::string& a, const std::string& b) {
        return a.empty() ? b : a + "/" + b;
    }

    std::string readString(const Json& j, const char* field) {
        ctx_.field = field;
        std::string s;
        Codec<std::string>::read(j, s, ctx_);
        return s;
    }

    // An absent key changes nothing, so a new object keeps its defaults and a placed template
    // keeps the values it was copied with.
    void readPose(const Json& j, Object& o) {
        ctx_.component.clear();
        if (j.contains("tag")) o.setTag(Name(readString(j["tag"], "tag")));
        if (j.contains("layer")) {
            ctx_.field = "layer";
            Layer l;
            Codec<Layer>::read(j["layer"], l, ctx_);
            o.setLayer(l);
        }
        if (j.contains("active")) {
            ctx_.field = "active";
            bool on;
            Codec<bool>::read(j["active"], on, ctx_);
            o.setActive(on);
        }
        if (j.contains("position")) {
            ctx_.field = "position";
            Vec3 p;
            Codec<Vec3>::read(j["position"], p, ctx_);
            o.transform().setLocalPosition(p);
        }
        if (j.contains("rotation")) {
            ctx_.field = "rotation";
            float r;
            Codec<float>::read(j["rotation"], r, ctx_);
            o.transform().setLocalRotation(r);
        }
        if (j.contains("scale")) {
            ctx_.field = "scale";
            Vec3 s{1, 1, 1};
            // One number scales all axes, so 2 gives (2, 2, 2). A list of two such as [2, 3] gives
            // (2, 3, 1), because z is set after the codec has run, whatever the codec left there.
            if (j["scale"].is_number()) {
                float u;
                Codec<float>::read(j["scale"], u, ctx_);
                s = {u, u, u};
            } else {
                Codec<Vec3>::read(j["scale"], s, ctx_);
                if (j["scale"].size() == 2) s.z = 1;
            }
            o.transform().setLocalScale(s);
        }
    }

    void readComponent(const Json& j, Object& o, const std::string& path) {
        ctx_.objectPath = path;
        ctx_.component.clear();
        ctx_.field.clear();
        if (!j.is_object() || !j.contains("component") || !j["component"].is_string())
            ctx_.fail("a component needs {\"component\": \"ClassName\"}");
        std::string cls = j["component"].get<std::string>();
        ctx_.component = cls;
        for (const auto& [key, _] : j.items())
            if (!kComponentKeys.count(key)) ctx_.fail("unknown key \"" + key + "\"");
        const ClassInfo* info = ClassRegistry::instance().find(cls);
        if (!info) ctx_.fail("no component class \"" + cls + "\"");
        if (!info->create) ctx_.fail("\"" + cls + "\" cannot be made from data");
        std::unique_ptr<Component> owned = info->create();
        // The raw pointer is taken before ownership moves to the world, since owned is empty after
        // registerComponent() and the steps below still need the component.
        Component* c = owned.get();
        setInfo(*c, *info);
        world_.registerComponent(o, std::move(owned));
        if (j.contains("enabled")) {
            ctx_.field = "enabled";
            bool on;
            Codec<bool>::read(j["enabled"], on, ctx_);
            c->setEnabled(on);
        }
        if (j.contains("fields")) {
            ctx_.field.clear();
            readFields(*info, info->self(c), j["fields"], ctx_);
        }
        // Only noted here: the class's checks wait for finish(), when the references they may look
        // at have been assigned.
        made_.push_back({c, path});
    }

    void readOverrides(const Json& j, Object& o, const std::string& path) {
        ctx_.objectPath = path;
        ctx_.component.clear();
        ctx_.field = "fields";
        if (!j.is_object()) ctx_.fail("expected {\"ClassName\": {fields}}");
        for (const auto& [cls, fields] : j.items()) {
            ctx_.component = cls;
            ctx_.field.clear();
            Component* target = nullptr;
            // The class name must match exactly and the first match wins, so a second component of
            // the same class on this object keeps its values.
            for (const auto& c : o.components())
                if (c->classInfo().name == cls) {
                    target = c.get();
                    break;
                }
            if (!target) ctx_.fail("the template has no component \"" + cls + "\" to set fields on");
            readFields(target->classInfo(), target->classInfo().self(target), fields, ctx_);
            // An override can break a rule that the template's own values kept, so the component
            // is checked again with the new ones.
            made_.push_back({target, path});
        }
    }

public:
    // Fields are read; now references, then the classes' own checks, over every component read here.
    void finish(const std::function<Object*(const std::string&)>& resolve) {
        for (auto& d : ctx_.deferred()) {
            // Reading has moved on since this reference was met. Its saved place is put back so
            // that a missing target, or a throw from the assign callback, is reported at the field
            // holding the reference.
            ctx_.objectPath = d.objectPath;
            ctx_.component = d.component;
            ctx_.field = d.field;
            Object* target = resolve(d.path);
            if (!target) ctx_.fail("no object \"" + d.path + "\" in this file");
            d.assign(target);
        }
        ctx_.deferred().clear();
        for (auto& [c, path] : made_) {
            ctx_.objectPath = path;
            ctx_.component = c->classInfo().name;
            ctx_.field.clear();
            runChecks(c->classInfo(), c->classInfo().self(c), ctx_);
        }
    }

private:
    static void setInfo(Component& c, const ClassInfo& info);

    World& world_;
    LoadContext& ctx_;
    // Components read or overridden in this file, with their paths for messages. Those copied from
    // a template and left alone are not listed, since their checks ran when that template was
    // loaded.
    std::vector<std::pair<Component*, std::string>> made_;
};

}  // namespace

// Components made from data get their class info before they are attached, as addComponent does.
struct ComponentAccess {
    static void setInfo(Component& c, const ClassInfo& info) { c.info_ = &info; }
};

// Defined down here because it needs ComponentAccess, which is declared after the reader.
void FileReader::setInfo(Component& c, const ClassInfo& info) {
    ComponentAccess::setInfo(c, info);
}

namespace {

Json parse(const Source& src) {
    std::string why;
    Json j = parseJson(src.text, &why);
    // No LoadContext exists yet at this stage, so the message is given its file name by hand.
    if (j.is_discarded()) throw DataError(src.displayPath + ": not valid JSON: " + why);
    return j;
}

}  // namespace

Object* Loader::loadTemplate(World& world, std::string_view name, std::vector<std::string> loading) {
    auto src = world.content().templateSource(name);
    if (!src) throw DataError("no template \"" + std::string(name) + "\"");
    Json j = parse(*src);
    std::string key(name);
    // The name joins the list before the context is made, so a cycle through other templates is
    // caught too. If A places B and B places A, the context of B holds A and B, and placing A is
    // refused.
    loading.push_back(key);
    LoadContext ctx(world, src->displayPath, std::move(loading));
    FileReader reader(world, ctx);
    if (j.is_object() && j.contains("objects")) {
        Object* holder = &world.createTemplateObject(Name(key), nullptr);
        // Set before the holder is cached, because placesGroup() may ask this of a cached template
        // whose load has not finished.
        holder->isGroup_ = true;
        world.cacheTemplate(key, holder);
        try {
            for (const auto& [k, _] : j.items())
                if (k != "objects") ctx.fail("unknown key \"" + k + "\" (a group is {\"objects\": [...]})");
            if (!j["objects"].is_array() || j["objects"].empty()) ctx.fail("a group needs a list of objects");
            // Its roots read as a scene's: references are paths from them.
            for (const Json& o : j["objects"])
                reader.readObject(o, holder, "");
            reader.finish([&](const std::string& path) -> Object* { return holder->findChild(path); });
        } catch (...) {
            // The cache entry goes before the tree does, so no lookup can return a freed object.
            world.uncacheTemplate(key);
            world.freeTemplateTree(holder);
            throw;
        }
        return holder;
    }
    // Filled in by onRoot rather than from readObject()'s result, which would be lost if reading
    // threw after the root was made.
    Object* root = nullptr;
    // Cached as soon as the root exists, so a template may refer to itself.
    reader.onRoot = [&](Object* r) {
        root = r;
        world.cacheTemplate(key, r);
    };
    try {
        // Root is set once this returns: the top object has no parent and so is announced, and a
        // file that places a group is refused because inScene is false.
        reader.readObject(j, nullptr, "");
        // Its copies, wherever they are placed or instantiated, say which template they came from.
        root->templateName_ = Name(key);
        reader.finish([&](const std::string& path) -> Object* {
            // Paths start below the root and leave out its name, so the root itself is written as
            // "" or ".".
            if (path.empty() || path == ".") return root;
            return root->findChild(path);
        });
    } catch (...) {
        world.uncacheTemplate(key);
        // Still null when reading failed before the root was made, for instance on a missing name.
        if (root) world.freeTemplateTree(root);
        throw;
    }
    return root;
}

std::vector<Object*> Loader::loadScene(World& world, std::string_view name) {
    auto src = world.content().scene(name);
    if (!src) throw DataError("no scene \"" + std::string(name) + "\"");
    Json j = parse(*src);
    LoadContext ctx(world, src->displayPath);
    std::vector<Object*> roots;
    FileReader reader(world, ctx);
    reader.inScene = true;
    // Collects roots as they appear, those of placed groups included. The list is the result on
    // success and the list of what to free on failure.
    reader.onRoot = [&](Object* r) { roots.push_back(r); };
    try {
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
            ctx.fail("a scene is {\"objects\": [...]}");
        for (const auto& [key, _] : j.items())
            if (key != "objects") ctx.fail("unknown key \"" + key + "\"");
        for (const Json& o : j["objects"])
            reader.readObject(o, nullptr, "");
        reader.finish([&](const std::string& path) -> Object* {
            std::size_t slash = path.find('/');
            std::string first = path.substr(0, slash);
            // Roots may share a name. With two roots "Door", the path "Door/Handle" tries the
            // first and moves on to the second if the first has no "Handle", while plain "Door"
            // gives the first.
            for (Object* r : roots) {
                if (r->name().str() != first) continue;
                if (slash == std::string::npos) return r;
                if (Object* o = r->findChild(path.substr(slash + 1))) return o;
            }
            return nullptr;
        });
    } catch (...) {
        // Only the scene's own roots are freed; templates loaded along the way are left alone.
        for (Object* r : roots)
            world.freeTemplateTree(r);
        throw;
    }
    return roots;
}

std::shared_ptr<const void> Loader::loadRecord(World& world, std::type_index type, const StructInfo& info,
                                               std::string_view name) {
    std::string key(name);
    if (auto cached = world.cachedRecord(type, key)) return cached;
    auto src = world.content().record(name);
    if (!src) throw DataError("no record \"" + key + "\"");
    // A record is cached only once complete, so one that names itself, directly or through others, would
    // load itself again without end.
    thread_local std::vector<std::pair<std::type_index, std::string>> loading;
    // Type and name are compared together, so a record may include another of the same name but a
    // different type.
    for (const auto& [t, n] : loading)
        if (t == type && n == key) throw DataError("record \"" + key + "\" includes itself");
    loading.emplace_back(type, key);
    // Takes the entry off on every way out, throws included, so a record that failed can be tried
    // again without being mistaken for a cycle.
    struct Done {
        ~Done() { loading.pop_back(); }
    } done;
    Json j = parse(*src);
    LoadContext ctx(world, src->displayPath);
    if (!info.makeShared) ctx.fail("this record type cannot be made");
    std::shared_ptr<void> value = info.makeShared();
    readFields(info, value.get(), j, ctx);
    // References are resolved against a tree of objects in finish(), and a record has no such
    // tree.
    if (!ctx.deferred().empty()) ctx.fail("a record cannot refer to objects");
    runChecks(info, value.get(), ctx);
    world.cacheRecord(type, key, value);
    return value;
}

}  // namespace engine
