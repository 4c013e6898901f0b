#pragma once

#include "purchases/ZoneBuyCollider.h"

namespace sunbed {

/// The pad of the buff house: its purchase opens it to visitors.
class BuffBuyZoneCollider : public ZoneBuyCollider {
    SUNBED_COMPONENT(BuffBuyZoneCollider)

public:
    void Create() override;
    void Bought() override;

protected:
    std::string PurchaseEvent() const override { return "location_2_special"; }
};

}  // namespace sunbed
