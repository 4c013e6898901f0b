#include "beach/JuiceBuyZoneCollider.h"

#include "beach/Visitors.h"

namespace sunbed {

void JuiceBuyZoneCollider::Create() { CreateAttractionPad("Juice Stand", "Juice Icon"); }

void JuiceBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    if (Visitors::s) Visitors::s->juiceOpened = true;
}

}  // namespace sunbed
