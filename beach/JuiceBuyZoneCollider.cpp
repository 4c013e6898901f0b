/*
 * Sets up the stand's purchase pad and, once the shared purchase handling has run, marks juice as
 * opened for visitors.
 */
#include "beach/JuiceBuyZoneCollider.h"

#include "beach/Visitors.h"

namespace sunbed {

static const ZoneBuyCollider::AttractionParts kStand =
    ZoneBuyCollider::DeclareAttraction<JuiceBuyZoneCollider>("Juice Stand", "Juice Icon");

void JuiceBuyZoneCollider::Create() { CreateAttractionPad(kStand); }

void JuiceBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    if (Visitors::s) Visitors::s->juiceOpened = true;
}

}  // namespace sunbed
