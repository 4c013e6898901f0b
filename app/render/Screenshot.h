#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace sunbed {

/// Writes the GL back buffer of `size` pixels as a PNG file; false when it cannot be written.
bool WriteScreenshot(const std::string& path, const glm::ivec2& size);

}  // namespace sunbed
