/*
 * Passes a mattress's animation events on to its place zone, and sets the same mattress up
 * directly after a load. AnimationEvent maps two event names to methods: one starts the wait for a
 * mat, the other readies the made-up station. The children are declared optional, so a missing one
 * is skipped.
 */
#include "beach/MatrassAnimationController.h"

#include "beach/MatrassPlaceZone.h"
#include "platform/scene/PartLookup.h"
#include "stations/PlaceZoneCollider.h"

namespace sunbed {

namespace {

void SetActiveIfThere(Object* part, bool active) {
    if (part) part->SetActive(active);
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

// What a loaded, bought mattress shows and hides, as its purchase would have.
static PartLookup OwnChild(const char* name) {
    return PartLookup::Of<MatrassAnimationController>().Child(name).Optional();
}
static const PartLookup& kPlaceZoneObject = DeclarePart(OwnChild("Place Zone"));
static const PartLookup& kUnderAnimations = DeclarePart(OwnChild("Bottom Round"));
static const PartLookup& kBeachChair = DeclarePart(OwnChild("Beach Chair"));
static const PartLookup& kBottomBuy = DeclarePart(OwnChild("Bottom Buy"));
static const PartLookup& kBottomBuyPrice = DeclarePart(OwnChild("Bottom Buy Price"));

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
    // A name that matches neither event changes nothing and is reported as unhandled.
    return false;
}

void MatrassAnimationController::TryPlaceMat() {
    // A player already standing on the zone starts delivering without leaving and re-entering.
    if (placeZoneCollider && placeZoneCollider->charInside) placeZoneCollider->StartPlacing();
    // This follows even when the player has just started placing, because WaitForMat stamps the
    // waiting time and calls for a hired manager.
    if (!placeZone) return;
    placeZone->WaitForMat();
}

void MatrassAnimationController::MatrasAnimationFinished() {
    if (placeZone) placeZone->MatrassAnimationFinished();
}

void MatrassAnimationController::ObjectsSetUpForLoad() {
    SetActiveIfThere(kPlaceZoneObject.Find(*this), true);
    // The animator stays off until PlayReceiveAnimation enables it for the first mat.
    // MatrassPlaceZone::Create fills the pointer, so nothing is switched off here before that has
    // run.
    if (placeZone && placeZone->animator) placeZone->animator->SetEnabled(false);
    SetActiveIfThere(kUnderAnimations.Find(*this), true);
    SetActiveIfThere(kBeachChair.Find(*this), true);
    // The pad and its price disappear, since this mattress is already paid for.
    SetActiveIfThere(kBottomBuy.Find(*this), false);
    SetActiveIfThere(kBottomBuyPrice.Find(*this), false);
}

}  // namespace sunbed
