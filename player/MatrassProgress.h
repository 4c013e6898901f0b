#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// What the player's own steps and the purchase pads need of the resort's progress: whether the first
/// mattress has been bought. The mattress registry keeps it and fills the slot.
class MatrassProgress : public Behaviour {
public:
    static inline Ref<MatrassProgress> s;  ///< the mattress registry

    bool firstMatrassBought = false;  ///< set by the tutorial at the first mattress, and by loading

    /// Whether the first mattress has been bought in this resort.
    static bool FirstMatrassBought() { return s && s->firstMatrassBought; }
};

}  // namespace sunbed
