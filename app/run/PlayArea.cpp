#include "app/run/PlayArea.h"

#include <algorithm>
#include <cmath>

namespace sunbed {

namespace {

constexpr double kWidestAspect = 9.0 / 16.0;  // width over height

}  // namespace

PlayArea PlayArea::In(const glm::ivec2& window) {
    const glm::ivec2 size{std::max(window.x, 0), std::max(window.y, 0)};
    const int widest = static_cast<int>(std::lround(size.y * kWidestAspect));
    if (size.x <= widest) return {{0, 0}, size};
    return {{(size.x - widest) / 2, 0}, {widest, size.y}};
}

}  // namespace sunbed
