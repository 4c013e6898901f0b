#include "mattresses/MatrassPlaceZone.h"

#include "platform/Maths.h"
#include "purchases/Matrasses.h"

namespace sunbed {

namespace {

// Accepts a null parent so that lookups can be chained: a missing object makes everything below it
// null instead of crashing.
Object* ChildOf(Object* parent, const char* name) { return parent ? parent->Find(name) : nullptr; }

SkinnedRenderer* FigurePart(Object* figure, const char* name) {
    Object* part = ChildOf(figure, name);
    return part ? part->Get<SkinnedRenderer>() : nullptr;
}

// A missing marker gives the identity rotation; glm takes w first, hence the leading 1.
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
}

void MatrassPlaceZone::Create() {
    // The base setup runs first, so the values assigned below are the ones that stand.
    PlaceZone::Create();
    Object* root = GetObject().Parent();
    Object* chair = ChildOf(root, "Beach Chair");
    // Without a chair this still holds two entries, both null, which the loops over the blankets
    // skip.
    matrassBlankets = {ChildOf(chair, "Blanket"), ChildOf(chair, "Blanket Angeled")};
    deliveryPoint = GetObject().Find("Where to place");
    animator = root ? root->Get<Animator>() : nullptr;
    underAnimations = ChildOf(root, "Bottom Round");
    Object* registry = root ? root->Parent() : nullptr;
    matrasses = registry ? registry->Get<Matrasses>() : nullptr;

    visitorComeLocation = ChildOf(root, "Walk Point In");
    // Both rotations are read once here, so turning a walk point later does not change how
    // visitors face.
    visitorComeQuaternion = WorldRotationOf(visitorComeLocation.get());
    visitorLeaveQuaternion = WorldRotationOf(ChildOf(root, "Walk Point Out"));
    matrassAnim = StateHash("MatrassPlace");

    botOnMatrassForAnim = ChildOf(root, "Bot");
    skinMesh = FigurePart(botOnMatrassForAnim.get(), "skin");
    shortsMesh = FigurePart(botOnMatrassForAnim.get(), "shorts");
    hairMesh = FigurePart(botOnMatrassForAnim.get(), "hair");
    glassesMesh = FigurePart(botOnMatrassForAnim.get(), "glasses");
    waitingForMat = false;
}

void MatrassPlaceZone::PlayReceiveAnimation() {
    if (animator) {
        // MatrassAnimationFinished leaves the animator disabled, so it has to be enabled again
        // before it can play.
        animator->SetEnabled(true);
        animator->Play(matrassAnim);
    }
    waitingForMat = false;
}

void MatrassPlaceZone::MatrassAnimationFinished() {
    for (const Ref<Object>& blanket : matrassBlankets)
        if (blanket) blanket->SetActive(true);
    if (animator) animator->SetEnabled(false);
    MatrassReady();
}

void MatrassPlaceZone::MatrassReady() {
    // There is no check for duplicates: a second call in the same cycle would list this station as
    // ready twice.
    if (matrasses) matrasses->matrassesReady.emplace_back(this);
}

void MatrassPlaceZone::BotSunBath() { StartTask(BotSunBathCOR()); }

Task MatrassPlaceZone::BotSunBathCOR() {
    // The tan lasts 4 to 8 seconds, and a longer one ends darker. At 6 seconds red drops by 0.12
    // and green and blue by 0.15, each held at zero or above, so the skin also shifts towards red.
    const float duration = 4.0f + 4.0f * Rand().Value();
    Material* skin = skinMesh ? skinMesh->GetMaterial() : nullptr;
    const Color start = skin ? skin->color : Color(1.0f);
    const Color end{Clamp01(start.r - duration / 50.0f), Clamp01(start.g - duration / 40.0f),
                    Clamp01(start.b - duration / 40.0f), 1.0f};
    // Tanning runs on unscaled time.
    for (Elapsed e; !e.Reached(duration);) {
        e.t += Time().delta;
        SetSkinColor(Lerp(start, end, e.Progress(duration)));
        co_await NextFrame();
    }
    if (Object* visitor = botOnMatrass.get()) {
        // The visitor keeps the tan for the rest of its walk.
        if (SkinnedRenderer* ownSkin = FigurePart(visitor, "skin"); ownSkin && ownSkin->GetMaterial())
            ownSkin->GetMaterial()->color = end;
    }
    if (botOnMatrassForAnim) botOnMatrassForAnim->SetActive(false);
    // Looked up again and tested, as the visitor may be absent; the station is still reset by
    // BotLeft in that case.
    if (Object* visitor = botOnMatrass.get()) {
        visitor->SetActive(true);
        visitor->SetRotation(visitorLeaveQuaternion);
    }
    BotLeft();
    // Started as a separate task, so this one ends without waiting out the 1.3 seconds of the
    // cheer.
    StartTask(HappyGiveMoney());
}

void MatrassPlaceZone::BotLeft() {
    if (underAnimations) underAnimations->SetActive(true);
    for (const Ref<Object>& blanket : matrassBlankets)
        if (blanket) blanket->SetActive(false);
    // The test keeps index 0 valid when the station has no accepted items.
    if (!acceptedItemQuantity.empty()) acceptedItemQuantity[0] = 1;
    waitingForMat = true;
}

Task MatrassPlaceZone::HappyGiveMoney() {
    if (Animator* visitorAnimator = VisitorAnimator()) {
        visitorAnimator->Play("victory");
        visitorAnimator->SetFlag("IsWalking", true);
    }
    co_await WaitSeconds(1.3);
    // The animator is fetched afresh because the visitor may have gone, or been replaced, during
    // the wait.
    if (Animator* visitorAnimator = VisitorAnimator()) visitorAnimator->SetFlag("Victory", false);
}

void MatrassPlaceZone::SetSkinColor(const Color& color) {
    if (Material* skin = skinMesh ? skinMesh->GetMaterial() : nullptr) skin->color = color;
}

Animator* MatrassPlaceZone::VisitorAnimator() const { return botOnMatrass ? botOnMatrass->Get<Animator>() : nullptr; }

}  // namespace sunbed
