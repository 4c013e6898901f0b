#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Object.h"
#include "platform/ui/UiText.h"
#include "purchases/PadInstalments.h"

namespace sunbed {

class Character;

// Steps shared by every kind of purchase pad.

/// The pad's companion with this name under the pad's parent, or null.
Object* PadSibling(const Object& pad, const std::string& name);
/// The text under "Bottom Buy Price" that shows the price still open.
UiText* FindPriceText(const Object& pad);
/// Writes the price still open as a plain whole number.
void ShowPrice(UiText* priceText, int32_t stillOpen);
/// Activates or deactivates the object if it is there.
void SetActiveIfThere(Object* object, bool active);
/// Turns the pad one degree about the vertical axis.
void TurnOneDegree(Object& pad);
/// Takes this frame's instalment from the player's wallet; returns the amount taken.
int32_t TakeInstalment(PadInstalments& instalments, float delta, Character* character, int32_t stillOpen);

}  // namespace sunbed
