/*
 * Leads a new player through the first errand as a chain of arrows: the mattress arrow is on from
 * creation, buying hands over to the pick zone arrow, entering a pick zone hands back, and
 * reaching a place zone ends it. The two Active flags are the state of this chain and decide which
 * event counts next; the arrow objects only follow them and may be missing.
 */
#include "player/Tutorial.h"

#include "player/MatrassProgress.h"
#include "stations/PickZoneCollider.h"
#include "stations/PlaceZoneCollider.h"

namespace sunbed {

namespace {

void SetActiveIfThere(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void Tutorial::Reflect(Reflector& r) {
    r.Field("matrassTutorialArrow", matrassTutorialArrow);
    r.Field("pickZoneTutorialArrow", pickZoneTutorialArrow);
    r.Field("walkHint", walkHint);
    r.State("matrassTutorialArrowActive", matrassTutorialArrowActive);
    r.State("pickZoneTutorialArrowActive", pickZoneTutorialArrowActive);
}

void Tutorial::Create() {
    ClaimSlot(s, *this);
    matrassTutorialArrowActive = true;
    pickZoneTutorialArrowActive = false;
    // The event is static and so shared by all scenes, hence the scene test. The flag makes later
    // entries do nothing.
    PickZoneCollider::playerEntered.Listen(*this, [this](PickZoneCollider& zone) {
        if (&zone.GetScene() == &GetScene() && pickZoneTutorialArrowActive) PickZoneFirstTimeUsed();
    });
    PlaceZoneCollider::reached.Listen(*this, [this](PlaceZoneCollider& zone) {
        if (&zone.GetScene() == &GetScene() && matrassTutorialArrowActive) TurnOffMatrassArrow();
    });
}

void Tutorial::FirstMatrassBought() {
    if (MatrassProgress::s) MatrassProgress::s->firstMatrassBought = true;
    TurnOffMatrassArrow();
    SetActiveIfThere(pickZoneTutorialArrow, true);
    pickZoneTutorialArrowActive = true;
}

void Tutorial::PickZoneFirstTimeUsed() {
    SetActiveIfThere(pickZoneTutorialArrow, false);
    pickZoneTutorialArrowActive = false;
    SetActiveIfThere(matrassTutorialArrow, true);  // now it shows where to bring the items
    matrassTutorialArrowActive = true;
}

void Tutorial::TurnOffMatrassArrow() {
    SetActiveIfThere(matrassTutorialArrow, false);
    matrassTutorialArrowActive = false;
}

void Tutorial::TurnOffWalkHint() { SetActiveIfThere(walkHint, false); }

}  // namespace sunbed
