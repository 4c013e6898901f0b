#include "platform/scene/ReflectRef.h"

#include "platform/scene/Component.h"

namespace sunbed {

Json RefToJson(const Object* target) { return target ? Json(target->Path()) : Json(nullptr); }

Json RefToJson(const Component* target) {
    return target ? Json(target->GetObject().Path() + "#" + target->TypeName()) : Json(nullptr);
}

const Object* OwnerOf(const Component* component) { return component ? &component->GetObject() : nullptr; }

}  // namespace sunbed
