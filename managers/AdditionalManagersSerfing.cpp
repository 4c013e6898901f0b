#include "managers/AdditionalManagersSerfing.h"

#include "beach/Serfs.h"
#include "beach/SerfsZone.h"

namespace sunbed {

// The mattress pool keeps its own slot: both pools live side by side.
void AdditionalManagersSerfing::ClaimPoolSlot() { ClaimSlot(s, *this); }

void AdditionalManagersSerfing::ListenToStations() { ListenTo<SerfsZone, Serfs>(); }

}  // namespace sunbed
