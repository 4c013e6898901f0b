#include "beach/AdditionalManagersSerfing.h"

namespace sunbed {

// The mattress pool keeps its own slot: both pools live side by side.
void AdditionalManagersSerfing::ClaimPoolSlot() { ClaimSlot(s, *this); }

}  // namespace sunbed
