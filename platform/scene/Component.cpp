/*
 * Stores the enabled flag and, while the object is active in the hierarchy, acts on the change at
 * once.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sunbed {

Scene& Component::GetScene() const { return object_->GetScene(); }

bool Component::IsActiveAndEnabled() const { return live_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !object_->ActiveInHierarchy()) return;
    Scene& scene = GetScene();
    if (enabled) {
        scene.Activate(*this);
    } else if (live_) {
        // Cleared first, so that WhenDisabled already sees the component as not active.
        live_ = false;
        WhenDisabled();
    }
}

}  // namespace sunbed
