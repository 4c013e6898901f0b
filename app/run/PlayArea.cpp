/*
 * Covers the whole window, with negative sides raised to 0.
 */
#include "app/run/PlayArea.h"

#include <glm/common.hpp>

namespace sunbed {

PlayArea PlayArea::In(const glm::ivec2& window) { return {{0, 0}, glm::max(window, glm::ivec2(0))}; }

}  // namespace sunbed
