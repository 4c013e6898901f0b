/*
 * Publishes the catalogue through the static slot `s` and works out the size of item template 0
 * once, at creation. Reflect names the members, with the measured sizes as State and the rest as
 * Field.
 */
#include "catalogue/Constants.h"

#include "catalogue/Item.h"
#include "money/MoneyCollector.h"
#include "platform/scene/PartLookup.h"

namespace sunbed {

void Constants::Reflect(Reflector& r) {
    r.Field("itemPrefabs", itemPrefabs);
    r.State("firstItemWidth", firstItemWidth);
    r.State("firstItemHeight", firstItemHeight);
    r.State("firstItemDepth", firstItemDepth);
    r.Field("itemSpritesForUI", itemSpritesForUI);
    r.Field("itemNeededPrefab", itemNeededPrefab);
    r.Field("serfMeshes", serfMeshes);
    r.Field("botHairMeshes", botHairMeshes);
    r.Field("botShortsMeshes", botShortsMeshes);
    r.Field("moneyCollectorIceCream", moneyCollectorIceCream);
    r.Field("moneyCollectorBuff", moneyCollectorBuff);
    r.Field("moneyCollectorJuice", moneyCollectorJuice);
}

void Constants::Create() {
    ClaimSlot(s, *this);
    MeasureFirstItem();
}

// The clone sits under the catalogue, not in a pick zone, so it is measured by its mesh.
static const PartLookup& kFirstItem = DeclarePart(PartLookup::Of<Constants>().Field("itemPrefabs", 0).With<Item>());

// Entry 0 of `itemPrefabs` must be set and carry an Item, since both lookups are dereferenced
// directly.
void Constants::MeasureFirstItem() {
    Object& clone = GetScene().Clone(*kFirstItem.Find(*this), &GetObject());
    // These sizes come from SetDimentions, which Item::Create calls, so they must be read after
    // cloning and before Destroy.
    const Item& measured = *clone.Get<Item>();
    firstItemWidth = measured.width;
    firstItemHeight = measured.height;
    firstItemDepth = measured.depth;
    GetScene().Destroy(clone);
}

}  // namespace sunbed
