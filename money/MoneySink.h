#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Where the money that a figure walks into goes; the money display registers itself here, so the
/// bricks need not know who collects them.
class MoneySink : public Behaviour {
public:
    static inline Ref<MoneySink> s;  ///< the live sink

    /// Whether walking into money lets `other` take it.
    virtual bool Collects(const Object& other) const = 0;
    /// Takes `brick`, worth `amount`.
    virtual void GainMoney(int64_t amount, Object& brick) = 0;
};

}  // namespace sunbed
