/*
 * Adds the five player behaviours to the registry handed in; a new behaviour of the player needs
 * its own line here.
 */
#include "player/PlayerComponents.h"

#include "player/Character.h"
#include "player/JoyStick.h"
#include "player/MaxSign.h"
#include "player/Tutorial.h"
#include "player/UI.h"

namespace sunbed {

void RegisterPlayerComponents(ComponentRegistry& registry) {
    registry.Add<Character>();
    registry.Add<JoyStick>();
    registry.Add<MaxSign>();
    registry.Add<UI>();
    registry.Add<Tutorial>();
}

}  // namespace sunbed
