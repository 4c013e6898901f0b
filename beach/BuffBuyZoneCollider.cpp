#include "beach/BuffBuyZoneCollider.h"

#include "beach/Visitors.h"

namespace sunbed {

void BuffBuyZoneCollider::Create() { CreateAttractionPad("Buff House", "Buff Icon"); }

void BuffBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    if (Visitors::s) Visitors::s->buffOpened = true;
}

}  // namespace sunbed
