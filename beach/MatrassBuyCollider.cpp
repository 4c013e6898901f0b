/*
 * Turns the payment for one mattress into its effects: the appearance animation, a new visitor,
 * the tutorial step and a higher count in the registry. A loaded purchase goes through ShowBought
 * instead, which sets the end state without repeating those effects.
 */
#include "beach/MatrassBuyCollider.h"

#include "beach/MatrassAnimationController.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "beach/Visitors.h"
#include "platform/scene/PartLookup.h"
#include "player/Tutorial.h"

namespace sunbed {

void MatrassBuyCollider::Reflect(Reflector& r) {
    RowBuyCollider::Reflect(r);
    r.Field("firstMatrass", firstMatrass);
    r.State("matrassAnim", matrassAnim);
}

static PartLookup OfMattress() { return PartLookup::Of<MatrassBuyCollider>().Parent(); }
static const PartLookup& kAppearance = DeclarePart(OfMattress().With<Animator>().Optional());
static const PartLookup& kController = DeclarePart(OfMattress().With<MatrassAnimationController>().Optional());
static const PartLookup& kStation = DeclarePart(OfMattress().Child("Place Zone").With<MatrassPlaceZone>().Optional());

void MatrassBuyCollider::Create() {
    RowBuyCollider::Create();
    matrassAnim = kAppearance.Get<Animator>(*this);
}

void MatrassBuyCollider::Bought() {
    // The appearance's events take the station on from here.
    if (matrassAnim) matrassAnim->Play("MatrassAppear");
    // Every mattress bought brings one more visitor.
    if (Visitors::s) Visitors::s->SpawnBot();
    if (firstMatrass && Tutorial::s) Tutorial::s->FirstMatrassBought();
    // BoughtEvent and RevealNext of the registry read this count, so they match the new mattress
    // only after this call.
    if (Matrasses::s) Matrasses::s->MatrassBought();
}

StationRow* MatrassBuyCollider::Row() const { return Matrasses::s.get(); }

void MatrassBuyCollider::ShowBought() {
    if (auto* controller = kController.Get<MatrassAnimationController>(*this)) controller->ObjectsSetUpForLoad();
    if (auto* station = kStation.Get<MatrassPlaceZone>(*this)) {
        // MatrassPlaceZone::Create clears this flag, so it must be set after that has run. Setting
        // the fields directly, not through WaitForMat, sends no call for a manager.
        station->waitingForMat = true;
        station->waitingSince = Time().time;
    }
}

}  // namespace sunbed
