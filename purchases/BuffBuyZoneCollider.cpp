#include "purchases/BuffBuyZoneCollider.h"

#include "purchases/Analytics.h"

namespace sunbed {

void BuffBuyZoneCollider::Create() {
    ZoneBuyCollider::Create();
    FindAttractionParts("Buff House", "Buff Icon");
}

void BuffBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    if (Analytics::s) Analytics::s->LevelComplete("location_2_special");
}

}  // namespace sunbed
