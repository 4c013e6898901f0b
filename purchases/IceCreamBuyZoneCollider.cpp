#include "purchases/IceCreamBuyZoneCollider.h"

#include "purchases/Analytics.h"

namespace sunbed {

void IceCreamBuyZoneCollider::Create() {
    ZoneBuyCollider::Create();
    FindAttractionParts("Ice cream Cart", "Ice Cream Icon");
}

void IceCreamBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    if (Analytics::s) Analytics::s->LevelComplete("location_1_special");
}

}  // namespace sunbed
