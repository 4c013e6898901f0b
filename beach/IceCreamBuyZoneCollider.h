#pragma once

#include "purchases/ZoneBuyCollider.h"

namespace sunbed {

/// The pad of the ice cream cart: its purchase opens it to visitors.
class IceCreamBuyZoneCollider : public ZoneBuyCollider {
    SUNBED_COMPONENT(IceCreamBuyZoneCollider)

public:
    void Create() override;
    void Bought() override;

protected:
    std::string PurchaseEvent() const override { return "location_1_special"; }
};

}  // namespace sunbed
