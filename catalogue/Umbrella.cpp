/*
 * Swaps one renderer's material as the player enters or leaves the trigger; other objects change
 * nothing, and without a renderer the calls do nothing.
 */
#include "catalogue/Umbrella.h"

#include "catalogue/Figure.h"
#include "platform/scene/Object.h"

namespace sunbed {

void Umbrella::Reflect(Reflector& r) {
    r.Field("basicUmbrellaMat", basicUmbrellaMat);
    r.Field("transparentMat", transparentMat);
    r.Field("mr", mr);
}

void Umbrella::TriggerEnter(Object& other) {
    if (IsPlayer(other) && mr) mr->SetMaterial(transparentMat);
}

void Umbrella::TriggerLeave(Object& other) {
    if (IsPlayer(other) && mr) mr->SetMaterial(basicUmbrellaMat);
}

}  // namespace sunbed
