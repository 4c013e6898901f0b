/*
 * Moves a new player through the first errand by swapping two arrows, each paired with a flag. The
 * mattress flag starts on, the first purchase turns the pick zone arrow on instead, and the first
 * pick zone visit swaps them back. The trigger colliders of the stations read the flags, so a flag
 * must change together with its arrow.
 */
#include "purchases/Tutorial.h"

#include "purchases/Matrasses.h"

namespace sunbed {

namespace {

void SetActiveIfThere(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void Tutorial::Reflect(Reflector& r) {
    r.Field("matrassTutorialArrow", matrassTutorialArrow);
    r.Field("pickZoneTutorialArrow", pickZoneTutorialArrow);
    r.State("matrassTutorialArrowActive", matrassTutorialArrowActive);
    r.State("pickZoneTutorialArrowActive", pickZoneTutorialArrowActive);
}

void Tutorial::Create() {
    ClaimSlot(s, *this);
    matrassTutorialArrowActive = true;
    pickZoneTutorialArrowActive = false;
}

void Tutorial::FirstMatrassBought() {
    if (Matrasses::s) Matrasses::s->firstMatrassBought = true;
    TurnOffMatrassArrow();
    SetActiveIfThere(pickZoneTutorialArrow, true);
    pickZoneTutorialArrowActive = true;
}

void Tutorial::PickZoneFirstTimeUsed() {
    SetActiveIfThere(pickZoneTutorialArrow, false);
    // PickZoneCollider tests this flag before it calls, so clearing it makes the step run once per
    // purchase.
    pickZoneTutorialArrowActive = false;
    SetActiveIfThere(matrassTutorialArrow, true);  // now it shows where to bring the items
    matrassTutorialArrowActive = true;
}

void Tutorial::TurnOffMatrassArrow() {
    SetActiveIfThere(matrassTutorialArrow, false);
    matrassTutorialArrowActive = false;
}

}  // namespace sunbed
