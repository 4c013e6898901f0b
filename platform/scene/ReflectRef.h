#pragma once

// Field traits for references, which need the scene graph to name and find their targets.

#include "platform/core/Reflection.h"
#include "platform/scene/Object.h"

namespace sunbed {

void RefToJson(const Object* target, Json& out);
void RefToJson(const Component* target, Json& out);
/// The object a component sits on; null for none.
const Object* OwnerOf(const Component* component);

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool holdsRefs = true;

    static void ToJson(const Ref<T>& ref, Json& out) { RefToJson(ref.get(), out); }

    /// A reference is written as a path, or null; the path names an object, and for a component
    /// reference the first component of that type on it.
    static void FromJson(Ref<T>& ref, const Json& value, LoadContext& context, const std::string& pointer) {
        ref = nullptr;
        if (IsNull(value)) return;
        if (!IsString(value)) ThrowFieldError(pointer, "expected a path or null");
        std::string path;
        ScalarFromJson(path, value, pointer);
        context.ResolveLater(std::move(path), pointer, [&ref](Object* target) -> std::string {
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
