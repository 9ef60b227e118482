/*
 * Builds tables of type-erased functions from member pointers, so that code without knowledge of a
 * class can fill, check and copy it. A class's static describe writes into a StructInfo or
 * ClassInfo through Describe<T>, and each plain field stores a lambda that hands the JSON to the
 * Codec chosen by the member's type. registerClass does this for components, structInfoOf for
 * nested values and records. readFields, runChecks and remapFields then walk the table. Codecs
 * nest through lists and described structs and share one LoadContext. Object references are only
 * queued during reading and are written later through the field's address.
 */
#pragma once
// Field registration: each class names its data fields once, and the loader sets them from JSON by name.
//
//     void EnemyDiver::describe(Describe<EnemyDiver>& d) {
//         d.field("speed", &EnemyDiver::speed).routine("Shots", &EnemyDiver::Shots);
//     }
//
// Include this in the .cpp that defines describe, not in headers: it brings in the JSON reader.

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/layer.h"
#include "engine/core/load_context.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {

using Json = nlohmann::json;

// Declared ahead of its definition because the concept below names it.
template <class T>
class Describe;

// Holds when a public static describe accepts a Describe<T>&. A class that merely inherits a
// describe taking Describe<Base>& does not qualify, since the two Describe types are unrelated.
template <class T>
concept Described = requires(Describe<T>& d) {
    T::describe(d);
};

// Reads one field type from JSON. Types holding references also say how to remap them after a copy.
template <class T, class Enable = void>
struct Codec;

std::string jsonTypeName(const Json& j);

template <>
struct Codec<bool> {
    // False means Describe::field registers no remap, so the codec needs no remap function.
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.fail("expected true or false, found " + jsonTypeName(j));
        out = j.get<bool>();
    }
};

template <>
struct Codec<int> {
    static constexpr bool kHasRefs = false;
    // Refuses numbers outside int: converting them would wrap silently.
    static void read(const Json& j, int& out, LoadContext& ctx);
};

template <>
struct Codec<float> {
    static constexpr bool kHasRefs = false;
    // Refuses numbers too big for a float: they would become infinity.
    static void read(const Json& j, float& out, LoadContext& ctx);
};

template <>
struct Codec<std::string> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a string, found " + jsonTypeName(j));
        out = j.get<std::string>();
    }
};

template <>
struct Codec<Name> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, Name& out, LoadContext& ctx) {
        std::string s;
        Codec<std::string>::read(j, s, ctx);
        out = Name(s);
    }
};

template <>
struct Codec<Vec2> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, Vec2& out, LoadContext& ctx);
};

template <>
struct Codec<Vec3> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, Vec3& out, LoadContext& ctx);
};

template <>
struct Codec<Color> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, Color& out, LoadContext& ctx);
};

template <>
struct Codec<Layer> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, Layer& out, LoadContext& ctx);
};

template <class E, class A>
struct Codec<std::vector<E, A>> {
    static constexpr bool kHasRefs = Codec<E>::kHasRefs;
    static void read(const Json& j, std::vector<E, A>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list, found " + jsonTypeName(j));
        // The list in the file replaces a default list instead of merging with it: a default of
        // {5, 6, 7} read from [1] ends as {1}. Clearing also makes every element start fresh.
        out.clear();
        out.resize(j.size());  // sized before any element is read: deferred references keep their addresses
        // Copied because the loop overwrites ctx.field with paths such as "shots[2]".
        std::string field = ctx.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            Codec<E>::read(j[i], out[i], ctx);
        }
        ctx.field = field;
    }
    static void remap(std::vector<E, A>& v, const Remap& r) {
        // Decided at compile time, as codecs like Codec<int> have no remap to call.
        if constexpr (kHasRefs)
            for (auto& e : v)
                Codec<E>::remap(e, r);
    }
};

// A list of flags: std::vector<bool> packs its elements, so they are read one by one.
template <>
struct Codec<std::vector<bool>> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, std::vector<bool>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list, found " + jsonTypeName(j));
        out.assign(j.size(), false);
        std::string field = ctx.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            // Indexing this vector yields a proxy rather than a bool&, so the codec writes to a
            // local first.
            bool v = false;
            Codec<bool>::read(j[i], v, ctx);
            out[i] = v;
        }
        ctx.field = field;
    }
};

template <class E, std::size_t N>
struct Codec<std::array<E, N>> {
    static constexpr bool kHasRefs = Codec<E>::kHasRefs;
    static void read(const Json& j, std::array<E, N>& out, LoadContext& ctx) {
        // The length must match exactly. Elements are not reset beforehand, so a described struct
        // in the array keeps its defaults for fields the file omits.
        if (!j.is_array() || j.size() != N)
            ctx.fail("expected a list of " + std::to_string(N) + ", found " + jsonTypeName(j));
        std::string field = ctx.field;
        for (std::size_t i = 0; i < N; ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            Codec<E>::read(j[i], out[i], ctx);
        }
        ctx.field = field;
    }
    static void remap(std::array<E, N>& v, const Remap& r) {
        if constexpr (kHasRefs)
            for (auto& e : v)
                Codec<E>::remap(e, r);
    }
};

// {"object": "Path/To/Child"} or null. A component reference finds the first component of its class there.
template <class T>
struct Codec<Ref<T>> {
    static constexpr bool kHasRefs = true;
    static void read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        // The reference reads as empty until the deferred callback fills it, and stays empty for
        // null.
        out.reset();
        if (j.is_null()) return;
        if (!j.is_object() || !j.contains("object") || !j["object"].is_string())
            ctx.fail("expected {\"object\": \"path\"} or null, found " + jsonTypeName(j));
        // The target may not exist yet, so the lookup waits. The callback holds the addresses of
        // out and ctx: neither may move or be destroyed before it has run.
        ctx.deferReference(j["object"].get<std::string>(), [&out, &ctx](Object* o) {
            if constexpr (std::is_same_v<T, Object>) {
                out = o;
            } else {
                // Here o is used at once, so the callback must be given an object that was found.
                T* c = o->getComponent<T>();
                if (!c) ctx.fail("object \"" + o->path() + "\" has no component of the referenced class");
                out = c;
            }
        });
    }
    // Works on the stored id alone, without resolving the target.
    static void remap(Ref<T>& ref, const Remap& r) { ref = Ref<T>::fromId(r(ref.id())); }
};

// "TemplateName", {"template": "TemplateName"} or null.
template <>
struct Codec<TemplateRef> {
    // Copying an object does not redirect this: the copy goes on naming the same template.
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, TemplateRef& out, LoadContext& ctx);
};

template <class R>
struct Codec<RecordRef<R>> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, RecordRef<R>& out, LoadContext& ctx);
};

// A nested value with its own fields, written as a JSON object.
template <class T>
requires(Described<T> && !std::is_base_of_v<Component, T>) struct Codec<T> {
    static constexpr bool kHasRefs = true;  // conservatively: it may hold references
    static void read(const Json& j, T& out, LoadContext& ctx);
    static void remap(T& value, const Remap& r);
};

// Reads a JSON object of fields into self (a T, C or component) through its info; unknown fields are refused.
void readFields(const StructInfo& info, void* self, const Json& fields, LoadContext& ctx);
void remapFields(const StructInfo& info, void* self, const Remap& r);
void runChecks(const StructInfo& info, const void* self, LoadContext& ctx);

namespace detail {

// The type is decayed first, so a parameter declared const std::string& is served by a temporary
// string. The final assertion depends on D so that it fires only when an unsupported type is used.
template <class A>
std::decay_t<A> fromValue(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return v.toBool();
    else if constexpr (std::is_same_v<D, int>)
        return v.toInt();
    else if constexpr (std::is_same_v<D, float>)
        return v.toFloat();
    else if constexpr (std::is_same_v<D, std::string>)
        return v.toString();
    else if constexpr (std::is_same_v<D, Name>)
        return Name(v.toString());
    else
        static_assert(sizeof(D) == 0, "arguments by name are bool, int, float or string");
}

}  // namespace detail

// Needed only while describe runs: the stored lambdas capture member pointers and names, not this
// object. Each call returns *this so that registrations can be chained.
template <class T>
class Describe {
public:
    explicit Describe(StructInfo& info) : info_(info) {}

    // C is deduced separately from T because a pointer to an inherited member has the base's type.
    template <class M, class C>
    Describe& field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must be a member of this class or a base");
        FieldInfo f;
        f.name = std::string(name);
        f.read = [member](void* self, const Json& j, LoadContext& ctx) {
            // self has lost its type, so it must hold the address of a T itself; the address of a
            // base subobject could differ.
            Codec<M>::read(j, static_cast<T*>(self)->*member, ctx);
        };
        // Otherwise remap stays empty and remapFields passes the field by.
        if constexpr (Codec<M>::kHasRefs)
            f.remap = [member](void* self, const Remap& r) {
                Codec<M>::remap(static_cast<T*>(self)->*member, r);
            };
        add(std::move(f));
        return *this;
    }

    // An enumeration written as one of the given strings.
    template <class M, class C>
    requires std::is_enum_v<M> Describe& field(std::string_view name, M C::*member,
                                               std::vector<std::pair<std::string, M>> names) {
        FieldInfo f;
        f.name = std::string(name);
        // names is captured by copy, since the parameter is gone by the time a file is read. The
        // match is exact, including case.
        f.read = [member, names](void* self, const Json& j, LoadContext& ctx) {
            std::string allowed;
            if (j.is_string()) {
                for (const auto& [text, value] : names) {
                    if (j.get<std::string>() == text) {
                        static_cast<T*>(self)->*member = value;
                        return;
                    }
                }
            }
            // Reached for an unlisted string and for any other JSON type, so both list the
            // choices, such as "Up", "Down".
            for (const auto& n : names)
                allowed += (allowed.empty() ? "\"" : ", \"") + n.first + "\"";
            ctx.fail("expected one of " + allowed + ", found " + j.dump());
        };
        add(std::move(f));
        return *this;
    }

    // A routine startable by name, with at most one argument.
    template <class C, class... A>
    Describe& routine(std::string_view name, Routine (C::*fn)(A...)) {
        // T must be a component because the table is cast to ClassInfo below; structInfoOf
        // supplies only a plain StructInfo.
        static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<C, T>);
        static_assert(sizeof...(A) <= 1, "a routine started by name takes at most one argument");
        RoutineEntry e;
        e.make = [fn](Component& c, const Value& v) -> Routine {
            T& t = static_cast<T&>(c);
            if constexpr (sizeof...(A) == 0) {
                (void)v;
                return (t.*fn)();
            } else {
                return (t.*fn)(detail::fromValue<A...>(v));
            }
        };
        // Registering the same name again replaces the earlier entry, which lets a derived class
        // override it.
        static_cast<ClassInfo&>(info_).routines[Name(name)] = std::move(e);
        return *this;
    }

    // A method callable by name: delayed calls, messages, buttons and animation events.
    template <class C, class R, class... A>
    Describe& method(std::string_view name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<C, T>);
        static_assert(sizeof...(A) <= 1, "a method called by name takes at most one argument");
        MethodEntry e;
        // Whatever the method returns is dropped, so any return type will do.
        e.call = [fn](Component& c, const Value& v) {
            T& t = static_cast<T&>(c);
            if constexpr (sizeof...(A) == 0) {
                (void)v;
                (t.*fn)();
            } else {
                (t.*fn)(detail::fromValue<A...>(v));
            }
        };
        static_cast<ClassInfo&>(info_).methods[Name(name)] = std::move(e);
        return *this;
    }

    // Checked once the whole file is loaded: an empty string for sound values, else what is wrong.
    Describe& check(std::function<std::string(const T&)> fn) {
        // Checks add up, unlike fields, where a repeated name replaces the earlier one.
        info_.checks.push_back(
            [fn = std::move(fn)](const void* self) { return fn(*static_cast<const T*>(self)); });
        return *this;
    }

private:
    // Keeps names unique, so a key leads to one reader. A replaced field keeps its position in the
    // list.
    void add(FieldInfo f) {
        for (auto& existing : info_.fields) {
            if (existing.name == f.name) {  // a derived class re-describing a base's field
                existing = std::move(f);
                return;
            }
        }
        info_.fields.push_back(std::move(f));
    }
    StructInfo& info_;
};

// The field table of a nested value or record type, made on first use.
template <class T>
const StructInfo& structInfoOf() {
    // Describing T only stores lambdas and does not look up the tables of its members. A struct
    // holding a list of itself therefore does not re-enter this initialisation.
    static const StructInfo info = [] {
        StructInfo i;
        i.name = typeid(T).name();
        // A type without a default constructor gets no factory. The shared_ptr<void> still
        // destroys a T, because make_shared<T> fixed the deleter.
        if constexpr (std::is_default_constructible_v<T>)
            i.makeShared = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        Describe<T> d(i);
        T::describe(d);
        return i;
    }();
    return info;
}

// Makes a component class known to the data files by this name.
template <class T>
ClassInfo& registerClass(std::string_view name) {
    ClassInfo& info = classInfoOf<T>();
    // The class is described once; a repeated registration goes straight to setting the name.
    if (!info.described) {
        info.described = true;
        // A class without a suitable describe is still registered, with nothing added to its table
        // here.
        if constexpr (Described<T>) {
            Describe<T> d(info);
            T::describe(d);
        }
        // Runs after describe, when the fields are complete, so one flag can answer for the whole
        // class.
        for (const auto& f : info.fields)
            if (f.remap) info.hasRemap = true;
    }
    ClassRegistry::instance().setName(info, name);
    return info;
}

template <class T>
requires(Described<T> && !std::is_base_of_v<Component, T>) void Codec<T>::read(const Json& j, T& out,
                                                                               LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object of fields, found " + jsonTypeName(j));
    std::string field = ctx.field;
    readFields(structInfoOf<T>(), &out, j, ctx);
    // Runs after all fields are read, so a check may compare them. Object references are still
    // empty at this point, as they are only queued. readFields has restored the path, so a failure
    // names the struct itself, such as "waves[1]".
    runChecks(structInfoOf<T>(), &out, ctx);
    ctx.field = field;
}

template <class T>
requires(Described<T> && !std::is_base_of_v<Component, T>) void Codec<T>::remap(T& value, const Remap& r) {
    remapFields(structInfoOf<T>(), &value, r);
}

template <class R>
void Codec<RecordRef<R>>::read(const Json& j, RecordRef<R>& out, LoadContext& ctx) {
    out = {};
    if (j.is_null()) return;
    std::string name;
    if (j.is_string())
        name = j.get<std::string>();
    else if (j.is_object() && j.contains("record") && j["record"].is_string())
        name = j["record"].get<std::string>();
    else
        ctx.fail("expected a record name, found " + jsonTypeName(j));
    // Loader works without knowing R, so it gets the type and the field table. The cast below is
    // right because it uses the same R.
    auto record = ctx.loadRecord(typeid(R), structInfoOf<R>(), name);
    out = RecordRef<R>(std::static_pointer_cast<const R>(record), name);
}

}  // namespace engine
