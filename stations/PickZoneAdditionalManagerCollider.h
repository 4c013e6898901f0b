#pragma once

#include "stations/PickZoneCollider.h"

namespace sunbed {

/// The visitors' trigger volume of a pick zone: a visitor walking through it picks an item.
class PickZoneAdditionalManagerCollider : public PickZoneCollider {
    SUNBED_COMPONENT(PickZoneAdditionalManagerCollider)

protected:
    bool PicksHere(Figure figure) const override { return figure == Figure::kVisitor; }
    bool StopsHere(Figure figure) const override { return figure == Figure::kVisitor; }
};

}  // namespace sunbed
