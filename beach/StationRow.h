#pragma once

#include <string>
#include <vector>

#include "platform/scene/PartLookup.h"

namespace sunbed {

/// A row of stations bought one after another (the mattresses, the surf stations), as a station's pad
/// sees its row when the station is bought.
class StationRow {
public:
    virtual ~StationRow() = default;
    /// The progression event of the latest station bought.
    virtual std::string BoughtEvent() const = 0;
    /// Shows the next station for sale and starts the camera flight that belongs to the new count.
    virtual void RevealNext() = 0;

protected:
    /// Reads the row's groups, one per child of the registry's object in order, with each group's pad and
    /// station, found through the registry's declared `pads` and `stations` lookups (null where missing).
    template <class Pad, class Station>
    static void ReadGroups(const Component& registry, const PartLookup& pads, const PartLookup& stations,
                           std::vector<Ref<Object>>& groups, std::vector<Ref<Pad>>& padsOut,
                           std::vector<Ref<Station>>& stationsOut) {
        groups.clear();
        for (const auto& group : registry.GetObject().Children()) groups.emplace_back(group.get());
        padsOut.clear();
        for (Pad* pad : pads.GetEach<Pad>(registry)) padsOut.emplace_back(pad);
        stationsOut.clear();
        for (Station* station : stations.GetEach<Station>(registry)) stationsOut.emplace_back(station);
    }
};

}  // namespace sunbed
