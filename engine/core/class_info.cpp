/*
 * Keeps one ClassInfo per C++ type, owned by the type map, and a second index that leads from
 * names to those same objects.
 */
#include "engine/core/class_info.h"

namespace engine {

const FieldInfo* StructInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry r;
    return r;
}

ClassInfo& ClassRegistry::ensure(std::type_index type,
                                 const std::function<std::unique_ptr<ClassInfo>()>& make) {
    auto it = byType_.find(type);
    if (it != byType_.end()) return *it->second;
    return *byType_.emplace(type, make()).first->second;
}

void ClassRegistry::setName(ClassInfo& info, std::string_view name) {
    info.name = std::string(name);
    // Points at the object the unique_ptr holds, so it stays valid when either map rehashes.
    // Setting a name again redirects it to the latest class.
    byName_[info.name] = &info;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
