/*
 * Hands the money component types to the caller's registry, one Add call per type.
 */
#include "money/MoneyComponents.h"

#include "money/MoneyCollector.h"
#include "money/MoneyCollider.h"

namespace sunbed {

void RegisterMoneyComponents(ComponentRegistry& registry) {
    registry.Add<MoneyCollector>();
    registry.Add<MoneyCollider>();
}

}  // namespace sunbed
