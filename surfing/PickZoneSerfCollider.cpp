/*
 * Sends whoever may take boards on to the rack's pickZone and times the keeper's cleaning
 * animation. A player entering with no items raises the "Cleaning" flag and starts a pause task
 * that lowers it again; pauseUntillIdleCOR holds that task so the next such entry can replace it.
 */
#include "surfing/PickZoneSerfCollider.h"

#include "platform/scene/PartLookup.h"
#include "player/Character.h"
#include "stations/PickZone.h"
#include "surfing/AdditionalManagerSerfing.h"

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

// Only the player and the surf managers pick boards; the mattress managers pass through.
void PickZoneSerfCollider::TriggerEnter(Object& other) {
    if (!pickZone) return;
    if (other.Name() == "Character") {
        Character* player = Character::s.get();
        if (!player) return;
        if (player->currentItemsNumber == 0) {
            if (cleanerAnimator) cleanerAnimator->SetFlag(cleaningAnimation, true);
            // Restarts the countdown. With entries at 0 s and 5 s the flag stays up until 12 s;
            // without the stop, the first task would lower it at 7 s.
            StopTask(pauseUntillIdleCOR);
            pauseUntillIdleCOR = StartTask(PauseUntillIdleCOR());
        }
        player->StartPickingItems(*pickZone);
    } else if (other.Name() == "AdditionalManagerSerfing(Clone)") {
        if (auto* manager = other.Get<AdditionalManagerSerfing>()) manager->StartPickingItems(*pickZone);
    }
}

Task PickZoneSerfCollider::PauseUntillIdleCOR() {
    co_await WaitSeconds(kCleaningSeconds);
    if (cleanerAnimator) cleanerAnimator->SetFlag(cleaningAnimation, false);
    // The task empties its own handle as it ends, so the field is set only while a pause is
    // pending.
    pauseUntillIdleCOR.Clear();
}

}  // namespace sunbed
