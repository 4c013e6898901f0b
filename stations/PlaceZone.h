#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiText.h"

namespace sunbed {

/// A spot where carriers hand items over: the types it accepts and how many of each it still needs.
class PlaceZone : public Behaviour {
    SUNBED_COMPONENT(PlaceZone)
public:
    std::vector<int32_t> acceptedItemTypes;         ///< item types the zone accepts
    std::vector<int32_t> acceptedItemQuantity;      ///< per accepted type, how many more it takes now
    Ref<Object> deliveryPoint;                      ///< where delivered items land
    Ref<Object> itemsNeededUIParent;                ///< "Items Needed Canvas"
    std::vector<Ref<Object>> allItemsNeededUIObj;   ///< the display's entries, one per accepted type
    std::vector<Ref<UiText>> allItemsNeededUIText;  ///< the count text of each entry
    Ref<Object> underAnimations;                    ///< floor marker hidden as soon as an item flies in

    void Reflect(Reflector& r) override;
    /// Finds the display's parent; a derived zone runs this first.
    void Create() override;
    /// A delivered item has landed and been destroyed.
    virtual void PlayReceiveAnimation() {}

    /// An item for accepted index `number` has been chosen: one fewer is needed.
    void ItemPlaced(int32_t number);
    /// Builds one display entry per accepted type.
    void InitializeItemUI();
    /// Shows exactly the entries whose quantity is not 0.
    void TurnOnOffItemUI();
    /// Writes each entry's quantity into its text.
    void UpdateAllItemUIs();
};

}  // namespace sunbed
