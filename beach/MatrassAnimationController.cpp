#include "beach/MatrassAnimationController.h"

#include "beach/MatrassPlaceZone.h"
#include "platform/scene/PartLookup.h"
#include "stations/PlaceZoneCollider.h"

namespace sunbed {

namespace {

void SetChildActive(Object& root, const char* name, bool active) {
    if (Object* child = root.Find(name)) child->SetActive(active);
}

}  // namespace

void MatrassAnimationController::Reflect(Reflector& r) {
    r.State("placeZone", placeZone);
    r.State("placeZoneCollider", placeZoneCollider);
}

static const PartLookup& kPlaceZone =
    DeclarePart(PartLookup::Of<MatrassAnimationController>().Child("Place Zone").With<MatrassPlaceZone>().Optional());
static const PartLookup& kPlaceZoneCollider = DeclarePart(PartLookup::Of<MatrassAnimationController>()
                                                              .Child("Place Zone")
                                                              .Child("PlaceZone Collider")
                                                              .With<PlaceZoneCollider>()
                                                              .Optional());

void MatrassAnimationController::Create() {
    placeZone = kPlaceZone.Get<MatrassPlaceZone>(*this);
    placeZoneCollider = kPlaceZoneCollider.Get<PlaceZoneCollider>(*this);
}

bool MatrassAnimationController::AnimationEvent(const std::string& method) {
    if (method == "TryPlaceMat") {
        TryPlaceMat();
        return true;
    }
    if (method == "MatrasAnimationFinished") {
        MatrasAnimationFinished();
        return true;
    }
    return false;
}

void MatrassAnimationController::TryPlaceMat() {
    // A player already standing on the zone starts delivering without leaving and re-entering.
    if (placeZoneCollider && placeZoneCollider->charInside) placeZoneCollider->StartPlacing();
    if (!placeZone) return;
    placeZone->WaitForMat();
}

void MatrassAnimationController::MatrasAnimationFinished() {
    if (placeZone) placeZone->MatrassAnimationFinished();
}

void MatrassAnimationController::ObjectsSetUpForLoad() {
    Object& root = GetObject();
    SetChildActive(root, "Place Zone", true);
    if (placeZone && placeZone->animator) placeZone->animator->SetEnabled(false);
    SetChildActive(root, "Bottom Round", true);
    SetChildActive(root, "Beach Chair", true);
    SetChildActive(root, "Bottom Buy", false);
    SetChildActive(root, "Bottom Buy Price", false);
}

}  // namespace sunbed
