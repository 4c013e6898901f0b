/*
 * Runs the cycle of one sunbed. WaitForMat calls for a mat; once it lands, PlayReceiveAnimation
 * starts the bed-making, whose end reaches MatrassAnimationFinished and puts the station on the
 * ready list. LayDown swaps the visitor for the lying figure and starts the tanning task, which
 * gets the visitor up, returns the station to waiting through BotLeft and starts the payment as a
 * separate task. `waitingForMat` and `claimedBy` together tell whether the station can be claimed,
 * is claimed or needs no mat.
 */
#include "beach/MatrassPlaceZone.h"

#include <algorithm>

#include "beach/Bot.h"
#include "beach/FigureParts.h"
#include "beach/Matrasses.h"
#include "beach/Visitors.h"
#include "money/MoneyCollector.h"
#include "platform/core/Maths.h"
#include "platform/core/Motion.h"
#include "platform/scene/PartLookup.h"

namespace sunbed {

namespace {

// A missing marker gives the identity rotation; glm's constructor takes w first.
glm::quat WorldRotationOf(Object* marker) { return marker ? marker->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

}  // namespace

void MatrassPlaceZone::Reflect(Reflector& r) {
    PlaceZone::Reflect(r);
    r.State("matrassBlankets", matrassBlankets);
    r.State("matrassAnim", matrassAnim);
    r.State("animator", animator);
    r.State("matrasses", matrasses);
    r.State("visitorComeLocation", visitorComeLocation);
    r.State("visitorComeQuaternion", visitorComeQuaternion);
    r.State("visitorLeaveQuaternion", visitorLeaveQuaternion);
    r.State("botOnMatrassForAnim", botOnMatrassForAnim);
    r.State("botOnMatrass", botOnMatrass);
    r.State("skinMesh", skinMesh);
    r.State("shortsMesh", shortsMesh);
    r.State("hairMesh", hairMesh);
    r.State("glassesMesh", glassesMesh);
    r.State("waitingForMat", waitingForMat);
    r.State("claimedBy", claimedBy);
    r.State("waitingSince", waitingSince);
    r.State("longestWaitForMat", longestWaitForMat);
    r.State("moneyCollector", moneyCollector);
}

// The parts of the mattress that the zone works with; the zone copes without any of them.
static PartLookup OfMattress() { return PartLookup::Of<MatrassPlaceZone>().Parent(); }
static const PartLookup& kBlanket = DeclarePart(OfMattress().Child("Beach Chair").Child("Blanket").Optional());
static const PartLookup& kBlanketAngled =
    DeclarePart(OfMattress().Child("Beach Chair").Child("Blanket Angeled").Optional());
static const PartLookup& kDeliveryPoint =
    DeclarePart(PartLookup::Of<MatrassPlaceZone>().Child("Where to place").Optional());
static const PartLookup& kAnimator = DeclarePart(OfMattress().With<Animator>().Optional());
static const PartLookup& kUnderAnimations = DeclarePart(OfMattress().Child("Bottom Round").Optional());
static const PartLookup& kMatrasses = DeclarePart(OfMattress().Parent().With<Matrasses>().Optional());
static const PartLookup& kWalkPointIn = DeclarePart(OfMattress().Child("Walk Point In").Optional());
static const PartLookup& kWalkPointOut = DeclarePart(OfMattress().Child("Walk Point Out").Optional());
static const PartLookup& kLyingFigure = DeclarePart(OfMattress().Child("Bot").Optional());
static const FigureParts kLyingFigureParts = FigureParts::Declare(OfMattress().Child("Bot"));

void MatrassPlaceZone::Create() {
    PlaceZone::Create();
    matrassBlankets = {kBlanket.Find(*this), kBlanketAngled.Find(*this)};
    deliveryPoint = kDeliveryPoint.Find(*this);
    animator = kAnimator.Get<Animator>(*this);
    underAnimations = kUnderAnimations.Find(*this);
    matrasses = kMatrasses.Get<Matrasses>(*this);

    visitorComeLocation = kWalkPointIn.Find(*this);
    visitorComeQuaternion = WorldRotationOf(visitorComeLocation.get());
    visitorLeaveQuaternion = WorldRotationOf(kWalkPointOut.Find(*this));
    matrassAnim = StateHash("MatrassPlace");

    botOnMatrassForAnim = kLyingFigure.Find(*this);
    skinMesh = kLyingFigureParts.skin.Get<SkinnedRenderer>(*this);
    shortsMesh = kLyingFigureParts.shorts.Get<SkinnedRenderer>(*this);
    hairMesh = kLyingFigureParts.hair.Get<SkinnedRenderer>(*this);
    glassesMesh = kLyingFigureParts.glasses.Get<SkinnedRenderer>(*this);
    // A new station does not call for mats by itself: it starts waiting when its appearance has
    // played or when a loaded purchase is shown.
    waitingForMat = false;
    moneyCollector = GetObject().Get<MoneyCollector>();
}

void MatrassPlaceZone::PlayReceiveAnimation() {
    if (animator) {
        // MatrassAnimationFinished and the load path leave the animator disabled, so it is enabled
        // before the state is played.
        animator->SetEnabled(true);
        animator->Play(matrassAnim);
    }
    // The flag is cleared here as well as in Claim, because a mat can land on a station that
    // nobody claimed.
    waitingForMat = false;
    claimedBy = nullptr;  // served, by whoever brought the mat
    // With `waitingSince` at 100 and the mat landing at 112, the wait is 12 s, which replaces a
    // record of 9 s but not one of 15 s.
    longestWaitForMat = std::max(longestWaitForMat, Time().time - waitingSince);
}

void MatrassPlaceZone::MatrassAnimationFinished() {
    for (const Ref<Object>& blanket : matrassBlankets)
        if (blanket) blanket->SetActive(true);
    if (animator) animator->SetEnabled(false);
    MatrassReady();
}

void MatrassPlaceZone::MatrassReady() {
    // The station is listed before the hand-over. If a visitor took it first, StationTaken would
    // find nothing to erase and the later entry would offer an occupied station.
    if (matrasses) matrasses->StationReady(*this);
    // Handed over in the same call, so no other visitor can take the station in between.
    if (Visitors* visitors = Visitors::s.get(); visitors && visitors->botReadyToGoToMatrass)
        visitors->botReadyToGoToMatrass->MoveToMatrass(this);
}

// The figure is dressed while the visitor is still active, then the visitor is hidden. The tanning
// task is started on the station, not on the hidden visitor.
void MatrassPlaceZone::LayDown(Bot& visitor) {
    botOnMatrass = &visitor;
    DressFigure(visitor);
    visitor.GetObject().SetActive(false);
    BotSunBath();
}

void MatrassPlaceZone::DressFigure(const Bot& visitor) {
    if (botOnMatrassForAnim) botOnMatrassForAnim->SetActive(true);
    if (shortsMesh) shortsMesh->SetMaterial(visitor.shortsMaterial);
    if (glassesMesh) glassesMesh->SetMaterial(visitor.glassesMaterial);
    if (hairMesh) hairMesh->SetMaterial(visitor.hairMaterial);
    if (skinMesh) skinMesh->SetMaterial(visitor.skinMaterial);
    // Only shorts and hair change their mesh, and only when both sides have one; skin and glasses
    // differ by material alone.
    if (shortsMesh && visitor.shortsMesh) shortsMesh->SetMesh(visitor.shortsMesh->mesh);
    if (hairMesh && visitor.hairMesh) hairMesh->SetMesh(visitor.hairMesh->mesh);
}

void MatrassPlaceZone::BotSunBath() { StartTask(BotSunBathCOR()); }

Task MatrassPlaceZone::BotSunBathCOR() {
    // The duration also sets the depth of the tan. For 6 s, red falls by 6/50 = 0.12 and green and
    // blue by 6/40 = 0.15, so (0.9, 0.7, 0.6) ends at (0.78, 0.55, 0.45). Clamp01 keeps dark skins
    // from going below zero.
    const float duration = 4.0f + 4.0f * Rand().Value();
    Material* skin = skinMesh ? skinMesh->GetMaterial() : nullptr;
    // Without a skin material the tan starts from white, and SetSkinColor then has nothing to
    // colour.
    const Color start = skin ? skin->color : Color(1.0f);
    const Color end{Clamp01(start.r - duration / 50.0f), Clamp01(start.g - duration / 40.0f),
                    Clamp01(start.b - duration / 40.0f), 1.0f};
    for (Motion m(duration, TimeBase::kReal); m.Advance(Time());) {
        SetSkinColor(Lerp(start, end, m.Progress()));
        co_await NextFrame();
    }
    Bot* visitor = botOnMatrass.get();
    // The visitor keeps the tan for the rest of its walk.
    if (visitor && visitor->skinMesh && visitor->skinMesh->GetMaterial()) visitor->skinMesh->GetMaterial()->color = end;
    // The visitor takes its looks back from the figure, as it handed them over when it lay down.
    if (visitor) visitor->GetUpFrom(*this);
    // BotLeft keeps `botOnMatrass`, which HappyGiveMoney reads next to find the visitor who pays.
    BotLeft();
    StartTask(HappyGiveMoney());
}

void MatrassPlaceZone::BotLeft() {
    if (underAnimations) underAnimations->SetActive(true);
    for (const Ref<Object>& blanket : matrassBlankets)
        if (blanket) blanket->SetActive(false);
    // The station takes one mat per visitor; the quota is restored before WaitForMat announces the
    // station.
    if (!acceptedItemQuantity.empty()) acceptedItemQuantity[0] = 1;
    WaitForMat();
}

void MatrassPlaceZone::WaitForMat() {
    waitingSince = Time().time;
    // The time and the flag are set before the signal goes out, so a listener sees a station that
    // is already waiting.
    waitingForMat = true;
    CheckForManager();
}

void MatrassPlaceZone::Release(const Behaviour& manager) {
    // A manager whose claim has ended, because the mat landed or another manager claimed the
    // station, must not reopen it.
    if (!ClaimedBy(manager)) return;
    claimedBy = nullptr;
    waitingForMat = true;  // it has been waiting all along: `waitingSince` stays
    CheckForManager();
}

void MatrassPlaceZone::CheckForManager() { callsForManager.Send(*this); }

Task MatrassPlaceZone::HappyGiveMoney() {
    // The task keeps its own reference, because LayDown can point `botOnMatrass` at the next
    // visitor during the wait below.
    const Ref<Bot> visitor = botOnMatrass;
    if (!visitor) co_return;
    if (Animator* visitorAnimator = visitor->animator.get()) {
        visitorAnimator->Play("victory");
        if (visitor->girl) visitorAnimator->SetFlag("Girl", true);
        visitorAnimator->SetFlag("IsWalking", true);
    }
    // Every visitor who gets up brings the next one in.
    if (Visitors::s) Visitors::s->SpawnBot();
    visitor->ThrowDollar(Rand().Range(5, 7), 2, moneyCollector);
    co_await WaitSeconds(1.3);
    // The visitor may have disappeared during the 1.3 s, so the reference is checked again before
    // use.
    if (!visitor) co_return;
    if (Animator* visitorAnimator = visitor->animator.get()) visitorAnimator->SetFlag("Victory", false);
    visitor->MoveToNextPoint();
}

void MatrassPlaceZone::SetSkinColor(const Color& color) {
    // The material is fetched anew on each call, and a figure without one is left alone.
    if (Material* skin = skinMesh ? skinMesh->GetMaterial() : nullptr) skin->color = color;
}

}  // namespace sunbed
