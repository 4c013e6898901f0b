#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "beach/StationRow.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Signal.h"

namespace sunbed {

class SerfBuyCollider;
class SerfsZone;

/// The surf beach's stations, one per child group in order, and how many of them are bought.
class Serfs : public Behaviour, public StationRow {
    SUNBED_COMPONENT(Serfs)

public:
    static inline Ref<Serfs> s;  ///< the single instance
    /// The surf managers' pad shows: cheering at the end of its camera flight, or silently at a
    /// restore. The surf managers' pool listens.
    static inline Signal<Serfs&, bool> managersPadShown;

    std::vector<Ref<Object>> allSerfs;                   // the surf groups, in child order
    int32_t serfsOpened = 0;                             // stations bought, 0 to 8
    std::vector<Ref<SerfBuyCollider>> serfBuyColliders;  // "Bottom Buy" of each group
    std::vector<Ref<SerfsZone>> serfZones;               // "Place Zone" of each group
    std::vector<Ref<SerfsZone>> serfsReady;  // a board laid out, no visitor assigned; in the order they became ready

    void Reflect(Reflector& r) override;
    void Create() override;

    /// A station's pad is paid in full: one more is counted.
    void SerfBought();
    /// `station` has a board laid out and no visitor: it joins the end of the ready list, once.
    void StationReady(SerfsZone& station);
    /// A visitor has been sent to `station`: it leaves the ready list.
    void StationTaken(const SerfsZone& station);
    /// The station that has been ready longest, or null.
    SerfsZone* FirstReady();
    std::string BoughtEvent() const override;
    void RevealNext() override;
    /// Shows the bought groups and the next one for sale, hides the rest.
    void MakeSerfsVisible();
    /// The camera flight that goes with the new purchase count, if any.
    void ShowNewArea();
    /// On load: shows at once what the flights would have shown.
    void ShowAreasForLoad();
};

}  // namespace sunbed
