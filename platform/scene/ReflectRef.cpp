/*
 * Writes references as JSON paths, with "#" and the type name added for a component, and passes a
 * null target through as null.
 */
#include "platform/scene/ReflectRef.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"

namespace sunbed {

void RefToJson(const Object* target, Json& out) { out = target ? Json(target->Path()) : Json(nullptr); }

void RefToJson(const Component* target, Json& out) {
    out = target ? Json(target->GetObject().Path() + "#" + target->TypeName()) : Json(nullptr);
}

const Object* OwnerOf(const Component* component) { return component ? &component->GetObject() : nullptr; }

}  // namespace sunbed
