#pragma once

#include "purchases/ZoneBuyCollider.h"

namespace sunbed {

/// The pad of the ice cream cart.
class IceCreamBuyZoneCollider : public ZoneBuyCollider {
    SUNBED_COMPONENT(IceCreamBuyZoneCollider)

public:
    void Create() override;
    void Bought() override;
};

}  // namespace sunbed
