#include "managers/AdditionalManagersSerfing.h"

#include "beach/Serfs.h"
#include "beach/SerfsZone.h"

namespace sunbed {

// The mattress pool keeps its own slot: both pools live side by side.
void AdditionalManagersSerfing::ClaimPoolSlot() { ClaimSlot(s, *this); }

void AdditionalManagersSerfing::ListenToStations() {
    SerfsZone::callsForManager.Listen(*this, [this](SerfsZone& station) {
        if (&station.GetScene() == &GetScene()) WakeFirstOnStandBy();
    });
    Serfs::managersPadShown.Listen(*this, [this](Serfs& row, bool cheer) {
        if (&row.GetScene() == &GetScene()) ShowPad(cheer);
    });
}

}  // namespace sunbed
