#include "beach/IceCreamBuyZoneCollider.h"

#include "beach/Visitors.h"

namespace sunbed {

void IceCreamBuyZoneCollider::Create() { CreateAttractionPad("Ice cream Cart", "Ice Cream Icon"); }

void IceCreamBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    if (Visitors::s) Visitors::s->iceCreamOpened = true;
}

}  // namespace sunbed
