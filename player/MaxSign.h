#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

class Character;

/// Shows "MAX" over the player's carry stack while the stack is full, so that the player knows
/// that standing on at the pick zone brings nothing more.
class MaxSign : public Behaviour {
    SUNBED_COMPONENT(MaxSign)
public:
    Ref<Character> character;  ///< whose stack is watched
    Ref<Object> text;          ///< the child "Max Text", shown while the stack is full
    float aboveStack = 0.35f;  ///< height of the sign above the top of the stack

    void Reflect(Reflector& r) override;
    void Create() override;
    void EachFrame() override;
};

}  // namespace sunbed
