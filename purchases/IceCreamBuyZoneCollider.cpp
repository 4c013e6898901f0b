#include "purchases/IceCreamBuyZoneCollider.h"

#include "purchases/Analytics.h"
#include "visitors/Visitors.h"

namespace sunbed {

void IceCreamBuyZoneCollider::Create() {
    ZoneBuyCollider::Create();
    FindAttractionParts("Ice cream Cart", "Ice Cream Icon");
}

void IceCreamBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    if (Analytics::s) Analytics::s->LevelComplete("location_1_special");
    if (Visitors::s) Visitors::s->iceCreamOpened = true;
}

}  // namespace sunbed
