#pragma once

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"

namespace sunbed {

class MoneyCollector;

/// The game catalogue: item templates, icons and meshes that the rest of the game looks up by item type.
class Constants : public Behaviour {
    SUNBED_COMPONENT(Constants)
public:
    static inline Ref<Constants> s;  ///< the live catalogue

    std::vector<Ref<Object>> itemPrefabs;  ///< item templates, indexed by item type
    float firstItemWidth = 0.0f;           ///< size of template 0, measured at creation
    float firstItemHeight = 0.0f;
    float firstItemDepth = 0.0f;                       ///< row depth of every carry stack
    std::vector<Sprite> itemSpritesForUI;              ///< icon of each item type
    Ref<Object> itemNeededPrefab;                      ///< one entry of a place zone's items-needed display
    std::vector<std::shared_ptr<Mesh>> serfMeshes;     ///< surf board shapes, at least 4
    std::vector<std::shared_ptr<Mesh>> botHairMeshes;  ///< visitor looks; entry 1 for female visitors
    std::vector<std::shared_ptr<Mesh>> botShortsMeshes;
    Ref<MoneyCollector> moneyCollectorIceCream;  ///< cash pile beside the ice cream cart
    Ref<MoneyCollector> moneyCollectorBuff;      ///< cash pile beside the buff house
    Ref<MoneyCollector> moneyCollectorJuice;     ///< cash pile beside the juice stand

    void Reflect(Reflector& r) override;
    void Create() override;

private:
    void MeasureFirstItem();
};

}  // namespace sunbed
