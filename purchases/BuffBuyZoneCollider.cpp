/*
 * Ties the shared attraction pad to the buff house and to the buffOpened flag of Visitors.
 */
#include "purchases/BuffBuyZoneCollider.h"

#include "visitors/Visitors.h"

namespace sunbed {

void BuffBuyZoneCollider::Create() { CreateAttractionPad("Buff House", "Buff Icon"); }

void BuffBuyZoneCollider::Bought() { OpenAttraction("location_2_special", &Visitors::buffOpened); }

}  // namespace sunbed
