#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Writes down, at a fixed interval of game time, the wallet and what visitors have paid so far, so
/// that a state dump shows how the resort's money grew.
class MoneyRecord : public Behaviour {
    SUNBED_COMPONENT(MoneyRecord)

public:
    double everySeconds = 60.0;
    std::vector<int64_t> wallet;  // the wallet at the end of each interval
    std::vector<int64_t> earned;  // what visitors had thrown onto the sand by then

    void Reflect(Reflector& r) override;
    void FirstFrame() override;
    Task RecordCOR();
};

}  // namespace sunbed
