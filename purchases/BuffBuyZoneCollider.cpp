#include "purchases/BuffBuyZoneCollider.h"

#include "purchases/Analytics.h"
#include "visitors/Visitors.h"

namespace sunbed {

void BuffBuyZoneCollider::Create() {
    ZoneBuyCollider::Create();
    FindAttractionParts("Buff House", "Buff Icon");
}

void BuffBuyZoneCollider::Bought() {
    ZoneBuyCollider::Bought();
    if (Analytics::s) Analytics::s->LevelComplete("location_2_special");
    if (Visitors::s) Visitors::s->buffOpened = true;
}

}  // namespace sunbed
