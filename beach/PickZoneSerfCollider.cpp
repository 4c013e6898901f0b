/*
 * Adds the rack keeper's cleaning to the inherited picking: an empty-handed entry raises the
 * animator flag and starts a pause that lowers it again. The handle pauseUntillIdleCOR links the
 * two, so a new entry can replace the pause still running.
 */
#include "beach/PickZoneSerfCollider.h"

#include "platform/scene/PartLookup.h"
#include "stations/CarryStack.h"

namespace sunbed {

namespace {

constexpr double kCleaningSeconds = 7.0;

}  // namespace

void PickZoneSerfCollider::Reflect(Reflector& r) {
    PickZoneCollider::Reflect(r);
    r.State("cleanerAnimator", cleanerAnimator);
    r.State("cleaningAnimation", cleaningAnimation);
    r.State("pauseUntillIdleCOR", pauseUntillIdleCOR);
}

static const PartLookup& kCleaner =
    DeclarePart(PartLookup::Of<PickZoneSerfCollider>().Parent().Parent().Child("AdditionalBotDull").With<Animator>());

void PickZoneSerfCollider::Create() {
    PickZoneCollider::Create();
    cleaningAnimation = FlagHash("Cleaning");
    cleanerAnimator = kCleaner.Get<Animator>(*this);
}

void PickZoneSerfCollider::PlayerArrives(CarryStack& player) {
    if (player.currentItemsNumber != 0) return;
    if (cleanerAnimator) cleanerAnimator->SetFlag(cleaningAnimation, true);
    // Without this stop, entries at 0 s and 5 s would end the cleaning at 7 s, by the first pause,
    // instead of at 12 s.
    StopTask(pauseUntillIdleCOR);
    pauseUntillIdleCOR = StartTask(PauseUntillIdleCOR());
}

Task PickZoneSerfCollider::PauseUntillIdleCOR() {
    co_await WaitSeconds(kCleaningSeconds);
    if (cleanerAnimator) cleanerAnimator->SetFlag(cleaningAnimation, false);
    pauseUntillIdleCOR.Clear();
}

}  // namespace sunbed
