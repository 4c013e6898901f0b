#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// The keeper of the gates to the further zones: each zone bought opens the next gate in order;
/// the first one is the surf beach.
class NewZonesManager : public Behaviour {
    SUNBED_COMPONENT(NewZonesManager)

public:
    static inline Ref<NewZonesManager> s;  ///< the single instance

    std::vector<Ref<Object>> gates;           // in the order the zones open
    std::vector<Ref<Object>> invisibleWalls;  // the same order
    Ref<Object> serfsManager;                 // shown with the first zone
    int32_t zonesOpened = 0;

    void Reflect(Reflector& r) override;
    void Create() override;

    /// Opens the next zone in order; what it reveals appears with a camera flight.
    void OpenNewZone() { Open(true); }
    /// Opens the next zone of a restored game: the same, silently.
    void ReopenZone() { Open(false); }
    /// Removes gate `i` and its wall.
    void OpenGate(int32_t i);

private:
    void Open(bool withFlight);
    void ShowJuiceStand(bool withFlight);
};

}  // namespace sunbed
