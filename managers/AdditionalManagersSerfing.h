#pragma once

#include "managers/AdditionalManagers.h"

namespace sunbed {

/// The surf managers' pool: hires the workers that bring boards to the surf stations.
class AdditionalManagersSerfing : public AdditionalManagers {
    SUNBED_COMPONENT(AdditionalManagersSerfing)

public:
    static inline Ref<AdditionalManagersSerfing> s;  ///< the surf managers' pool

    std::string EventPrefix() const override { return "location_2_manager_"; }

protected:
    void ClaimPoolSlot() override;
    /// Hears the surf stations call for a manager and the surf row show this pool's pad.
    void ListenToStations() override;
};

}  // namespace sunbed
