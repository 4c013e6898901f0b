#pragma once

// Field traits for references, which need the scene graph to name and find their targets.

#include "platform/core/Reflection.h"
#include "platform/scene/Object.h"

namespace sunbed {

Json RefToJson(const Object* target);
Json RefToJson(const Component* target);
/// The object a component sits on; null for none.
const Object* OwnerOf(const Component* component);

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool holdsRefs = true;

    static Json ToJson(const Ref<T>& ref) { return RefToJson(ref.get()); }

    /// A reference is written as a path, or null; the path names an object, and for a component
    /// reference the first component of that type on it.
    static void FromJson(Ref<T>& ref, const Json& value, LoadContext& context, const std::string& pointer) {
        ref = nullptr;
        if (value.is_null()) return;
        if (!value.is_string()) ThrowFieldError(pointer, "expected a path or null");
        context.ResolveLater(value.get<std::string>(), pointer, [&ref](Object* target) -> std::string {
            if constexpr (std::is_same_v<T, Object>) {
                ref = target;
            } else {
                T* component = target->Get<T>();
                if (!component) return "no " + TypeNameOf() + " on " + target->Path();
                ref = component;
            }
            return {};
        });
    }

    static std::string TypeNameOf() {
        if constexpr (requires { T::kTypeName; })
            return T::kTypeName;
        else
            return "component of the expected type";
    }

    static void Targets(const Ref<T>& ref, std::vector<const Object*>& out) {
        if constexpr (std::is_same_v<T, Object>)
            out.push_back(ref.get());
        else
            out.push_back(OwnerOf(ref.get()));
    }

    static void Remap(Ref<T>& ref, const RefRemap& remap) {
        if (!ref) return;
        if constexpr (std::is_same_v<T, Object>)
            ref = remap.Map(ref.get());
        else
            ref = static_cast<T*>(remap.Map(static_cast<Component*>(ref.get())));
    }
};

}  // namespace sunbed
