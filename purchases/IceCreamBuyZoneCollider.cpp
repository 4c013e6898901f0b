/*
 * Ties the shared attraction pad to the ice cream cart and to the iceCreamOpened flag of Visitors.
 */
#include "purchases/IceCreamBuyZoneCollider.h"

#include "visitors/Visitors.h"

namespace sunbed {

void IceCreamBuyZoneCollider::Create() { CreateAttractionPad("Ice cream Cart", "Ice Cream Icon"); }

void IceCreamBuyZoneCollider::Bought() { OpenAttraction("location_1_special", &Visitors::iceCreamOpened); }

}  // namespace sunbed
