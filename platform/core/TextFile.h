#pragma once

#include <string>

namespace sunbed {

/// The whole content of a scene or input file; throws SceneError naming the file when it cannot be read.
std::string ReadTextFile(const std::string& path);

}  // namespace sunbed
