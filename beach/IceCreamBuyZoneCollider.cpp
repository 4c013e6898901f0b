/*
 * Sets up the cart's purchase pad and, once the shared purchase handling has run, marks ice cream
 * as opened for visitors.
 */
#include "beach/IceCreamBuyZoneCollider.h"

#include "beach/Visitors.h"

namespace sunbed {

static const ZoneBuyCollider::AttractionParts kCart =
    ZoneBuyCollider::DeclareAttraction<IceCreamBuyZoneCollider>("Ice cream Cart", "Ice Cream Icon");

void IceCreamBuyZoneCollider::Create() { CreateAttractionPad(kCart); }

void IceCreamBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    if (Visitors::s) Visitors::s->iceCreamOpened = true;
}

}  // namespace sunbed
