#pragma once
// A field that names a template (an object tree stored in data/templates) or a design-data record.

#include <memory>
#include <string>

#include "engine/core/handle.h"

namespace engine {

class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(Object* root, std::string name) : root_(root), name_(std::move(name)) {}

    // The template's stored root: readable (pose, children, components), never run.
    const Object* get() const { return root_.get(); }
    const Object* operator->() const { return &*root_; }
    explicit operator bool() const { return root_.get() != nullptr; }
    const std::string& name() const { return name_; }
    bool operator==(const TemplateRef& o) const { return root_ == o.root_; }

private:
    Ref<Object> root_;
    std::string name_;
};

// A shared, read-only design-data record (a path wave, say) loaded from data/records.
template <class T>
class RecordRef {
public:
    RecordRef() = default;
    RecordRef(std::shared_ptr<const T> record, std::string name)
        : record_(std::move(record)), name_(std::move(name)) {}

    const T* get() const { return record_.get(); }
    const T& operator*() const { return *record_; }
    const T* operator->() const { return record_.get(); }
    explicit operator bool() const { return record_ != nullptr; }
    const std::string& name() const { return name_; }

private:
    std::shared_ptr<const T> record_;
    std::string name_;
};

}  // namespace engine
