#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "beach/StationRow.h"
#include "platform/scene/Signal.h"
#include "player/MatrassProgress.h"

namespace sunbed {

class MatrassPlaceZone;
class MatrassBuyCollider;

/// The registry of all mattress stations and of their purchase progress, on "All Matrasses".
class Matrasses : public MatrassProgress, public StationRow {
    SUNBED_COMPONENT(Matrasses)

public:
    static inline Ref<Matrasses> s;  ///< the single instance
    /// The mattress managers' pad shows: cheering at the end of its camera flight, or silently at a
    /// restore. The mattress managers' pool listens.
    static inline Signal<Matrasses&, bool> managersPadShown;

    std::vector<Ref<MatrassPlaceZone>> matrassesReady;  // stations ready for a visitor
    int32_t matrassesBought = 0;
    std::vector<Ref<Object>> allMatrasses;  // the mattress roots, in child order
    std::vector<Ref<MatrassPlaceZone>> allPlaceZones;
    std::vector<Ref<MatrassBuyCollider>> matrassBuyColliders;

    void Reflect(Reflector& r) override;
    void Create() override;

    /// A mattress has been paid for in full: one more is counted.
    void MatrassBought();
    /// `station` is ready for a visitor: it joins the end of the ready list.
    void StationReady(MatrassPlaceZone& station);
    /// A visitor has been sent to `station`: it leaves the ready list.
    void StationTaken(const MatrassPlaceZone* station);
    std::string BoughtEvent() const override;
    void RevealNext() override;
    /// Shows the bought mattresses and the next one for sale.
    void MakeMatrassesVisible();
    /// Starts the camera flight that belongs to the new count.
    void ShowNewArea();
    /// Every mattress of the row is bought: the upgrade corner opens.
    bool FirstZoneComplete() const;
    /// Shows what the restored count has unlocked, without flights.
    void ShowAreasForLoad();
};

}  // namespace sunbed
