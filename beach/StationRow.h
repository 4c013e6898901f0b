#pragma once

#include <string>
#include <vector>

#include "platform/scene/Object.h"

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
    /// Reads the row's groups, one per child of `row` in order, each with its pad ("Bottom Buy") and its
    /// station ("Place Zone"), either of which may be missing.
    template <class Pad, class Station>
    static void ReadGroups(const Object& row, std::vector<Ref<Object>>& groups, std::vector<Ref<Pad>>& pads,
                           std::vector<Ref<Station>>& stations) {
        groups.clear();
        pads.clear();
        stations.clear();
        for (const auto& group : row.Children()) {
            groups.emplace_back(group.get());
            pads.emplace_back(PartOf<Pad>(*group, "Bottom Buy"));
            stations.emplace_back(PartOf<Station>(*group, "Place Zone"));
        }
    }

private:
    template <class T>
    static T* PartOf(const Object& group, const char* name) {
        Object* part = group.Find(name);
        return part ? part->Get<T>() : nullptr;
    }
};

}  // namespace sunbed
