#pragma once

#include <cstddef>
#include <string>

namespace sunbed {

/// The whole content of a scene or input file of at most `maxBytes` bytes; throws SceneError naming
/// the file and the reason when it cannot be read or is not a regular file.
std::string ReadTextFile(const std::string& path, size_t maxBytes);

}  // namespace sunbed
