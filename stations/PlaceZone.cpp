/*
 * Tracks how many items of each accepted type a spot still needs and shows this as a row of icons
 * with counts. The types, quantities, entries and texts are parallel lists: one index means the
 * same item type in all four. ItemPlaced changes only the number, so the display stays as it was
 * until UpdateAllItemUIs and TurnOnOffItemUI run.
 */
#include "stations/PlaceZone.h"

#include <string>

#include "catalogue/Constants.h"
#include "platform/scene/PartLookup.h"
#include "platform/ui/UiImage.h"

namespace sunbed {

void PlaceZone::Reflect(Reflector& r) {
    r.Field("acceptedItemTypes", acceptedItemTypes);
    r.Field("acceptedItemQuantity", acceptedItemQuantity);
    r.Field("deliveryPoint", deliveryPoint);
    r.State("itemsNeededUIParent", itemsNeededUIParent);
    r.State("allItemsNeededUIObj", allItemsNeededUIObj);
    r.State("allItemsNeededUIText", allItemsNeededUIText);
    r.Field("underAnimations", underAnimations);
}

// Optional, so a zone without this canvas can still be created.
static const PartLookup& kItemsNeeded =
    DeclarePart(PartLookup::Of<PlaceZone>().Child("Items Needed Canvas").Optional());

void PlaceZone::Create() {
    itemsNeededUIParent = kItemsNeeded.Find(*this);
    allItemsNeededUIObj.clear();
    allItemsNeededUIText.clear();
}

// An index outside the list throws std::out_of_range instead of changing other memory.
void PlaceZone::ItemPlaced(int32_t number) { --acceptedItemQuantity.at(static_cast<size_t>(number)); }

void PlaceZone::InitializeItemUI() {
    // Removes the entries of an earlier call, so building again does not show each type twice.
    for (const Ref<Object>& entry : allItemsNeededUIObj)
        if (entry) GetScene().Destroy(*entry);
    allItemsNeededUIObj.clear();
    allItemsNeededUIText.clear();
    const Constants& catalogue = *Constants::s;
    for (size_t i = 0; i < acceptedItemQuantity.size(); ++i) {
        Object& entry = GetScene().Clone(*catalogue.itemNeededPrefab, itemsNeededUIParent.get());
        entry.SetLocalPosition(glm::vec3(0.0f));
        allItemsNeededUIObj.emplace_back(&entry);
        // The sprite is chosen by item type, not by position: with accepted types {3, 1}, the
        // second entry shows sprite 1.
        const auto type = static_cast<size_t>(acceptedItemTypes.at(i));
        entry.Child(0)->Get<UiImage>()->SetSprite(catalogue.itemSpritesForUI.at(type));
        allItemsNeededUIText.emplace_back(entry.Child(1)->Get<UiText>());
    }
}

void PlaceZone::TurnOnOffItemUI() {
    // Entries at 0 are hidden, not destroyed, so they can return when the quantity is set again.
    for (size_t i = 0; i < allItemsNeededUIObj.size(); ++i)
        if (allItemsNeededUIObj[i]) allItemsNeededUIObj[i]->SetActive(acceptedItemQuantity.at(i) != 0);
}

void PlaceZone::UpdateAllItemUIs() {
    for (size_t i = 0; i < allItemsNeededUIText.size(); ++i)
        if (allItemsNeededUIText[i]) allItemsNeededUIText[i]->SetText(std::to_string(acceptedItemQuantity.at(i)));
}

}  // namespace sunbed
