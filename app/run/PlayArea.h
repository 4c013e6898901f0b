#pragma once

#include <glm/vec2.hpp>

namespace sunbed {

/// The part of the window, in drawable pixels from its bottom-left corner, that shows the game: the
/// whole window, of any shape, since the HUD keeps to the screen's corners and the camera frames the
/// screen's aspect.
struct PlayArea {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    static PlayArea In(const glm::ivec2& window);
    /// A window point (pixels from the bottom-left corner) as a point of the play area.
    glm::vec2 FromWindow(const glm::vec2& point) const { return point - glm::vec2(origin); }
};

}  // namespace sunbed
