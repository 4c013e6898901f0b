/*
 * Sets up the Buff House pad from its declared parts and, once bought, flags the buff open on the
 * visitor spawner.
 */
#include "beach/BuffBuyZoneCollider.h"

#include "beach/Visitors.h"

namespace sunbed {

static const ZoneBuyCollider::AttractionParts kHouse =
    ZoneBuyCollider::DeclareAttraction<BuffBuyZoneCollider>("Buff House", "Buff Icon");

void BuffBuyZoneCollider::Create() { CreateAttractionPad(kHouse); }

void BuffBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    // Without a spawner the base purchase has still run; just this flag is skipped.
    if (Visitors::s) Visitors::s->buffOpened = true;
}

}  // namespace sunbed
