#pragma once

#include "purchases/ZoneBuyCollider.h"

namespace sunbed {

/// The pad of the juice stand, the third zone's attraction: its purchase opens it to visitors.
class JuiceBuyZoneCollider : public ZoneBuyCollider {
    SUNBED_COMPONENT(JuiceBuyZoneCollider)

public:
    void Create() override;
    void Bought() override;

protected:
    std::string PurchaseEvent() const override { return "location_3_special"; }
};

}  // namespace sunbed
