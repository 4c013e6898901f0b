#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace sunbed {

/// Writes the GL back buffer of `size` pixels as a PNG file: empty when done, else why it could not be.
std::string WriteScreenshot(const std::string& path, const glm::ivec2& size);

}  // namespace sunbed
