#include "player/PlayerComponents.h"

#include "player/Character.h"
#include "player/JoyStick.h"

namespace sunbed {

void RegisterPlayerComponents(ComponentRegistry& registry) {
    registry.Add<Character>();
    registry.Add<JoyStick>();
}

}  // namespace sunbed
