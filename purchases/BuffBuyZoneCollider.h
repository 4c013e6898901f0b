#pragma once

#include "purchases/ZoneBuyCollider.h"

namespace sunbed {

/// The pad of the buff house.
class BuffBuyZoneCollider : public ZoneBuyCollider {
    SUNBED_COMPONENT(BuffBuyZoneCollider)

public:
    void Create() override;
    void Bought() override;
};

}  // namespace sunbed
