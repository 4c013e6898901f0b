#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/ReflectRef.h"

namespace sunbed {

class Bot;

/// One queue of visitors: its slot positions and its visitors, front first.
struct LineManager {
    std::vector<glm::vec3> postions;  // slot of each visitor of `bots`, same order
    std::vector<Ref<Bot>> bots;       // front first
    glm::vec3 initialPosition{0.0f};  // slot 0; the line runs along +x from here
    float boxSize = 0.0f;             // distance between neighbouring slots

    void Reflect(Reflector& r);
    /// Whether `bot` waits in this line.
    bool Contains(const Bot& bot) const;
    /// The index of `bot` in `bots`, or -1.
    int IndexOf(const Bot& bot) const;
    /// Takes `bot` out of the line, if it is there.
    void Remove(const Bot& bot);
};

}  // namespace sunbed
