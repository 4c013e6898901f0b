#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace sunbed {

/// The component types that scene files may name, by their type name.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    template <class T>
    void Add() {
        static_assert(DeclaredComponent<T>, "a component class declares itself with SUNBED_COMPONENT");
        factories_[T::kTypeName] = [] { return std::make_shared<T>(); };
    }
    /// A new component of that type, or null for an unknown name.
    std::shared_ptr<Component> Make(const std::string& typeName) const {
        auto it = factories_.find(typeName);
        return it == factories_.end() ? nullptr : it->second();
    }
    bool Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace sunbed
