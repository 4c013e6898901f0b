/*
 * Adds the place zone, the animation event receiver and the heading corrector of a mattress to the
 * registry passed in.
 */
#include "mattresses/MattressesComponents.h"

#include "mattresses/MatrassAnimationController.h"
#include "mattresses/MatrassPlaceZone.h"
#include "mattresses/MatrassRotator.h"

namespace sunbed {

void RegisterMattressesComponents(ComponentRegistry& registry) {
    registry.Add<MatrassPlaceZone>();
    registry.Add<MatrassAnimationController>();
    registry.Add<MatrassRotator>();
}

}  // namespace sunbed
