#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// A place whose items are cloned into it (a pick zone): it tells each clone how it is measured.
class ItemHolder : public Behaviour {
public:
    /// Whether an item created here is measured by its collision box rather than by its mesh.
    virtual bool MeasuresByBox() const = 0;
};

}  // namespace sunbed
