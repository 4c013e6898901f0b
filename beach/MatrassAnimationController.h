#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace sunbed {

class MatrassPlaceZone;
class PlaceZoneCollider;

/// On a mattress root: receives the events of the mattress's animations and sets a bought station
/// up directly when progress is loaded.
class MatrassAnimationController : public Behaviour {
    SUNBED_COMPONENT(MatrassAnimationController)

public:
    Ref<MatrassPlaceZone> placeZone;           // on the child "Place Zone"
    Ref<PlaceZoneCollider> placeZoneCollider;  // on "Place Zone"/"PlaceZone Collider"

    void Reflect(Reflector& r) override;
    void Create() override;
    bool AnimationEvent(const std::string& method) override;

    /// The bought mattress has appeared: it waits for its first mat.
    void TryPlaceMat();
    /// The bed has been made up.
    void MatrasAnimationFinished();
    /// Shows a bought mattress as it stands after its purchase, without animation.
    void ObjectsSetUpForLoad();
};

}  // namespace sunbed
