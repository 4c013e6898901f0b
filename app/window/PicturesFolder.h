#pragma once

#include <functional>
#include <string>

namespace sunbed {

/// Reads an environment variable; empty when it is not set.
using EnvironmentReader = std::function<std::string(const char* name)>;

/// The user's pictures folder: XDG_PICTURES_DIR of the user-dirs file in the XDG configuration
/// folder, else ~/Pictures; the current folder when no home is known. Only "$HOME" is expanded in
/// the file: nothing in it can run or name anything else.
std::string PicturesFolder(const EnvironmentReader& environment);

/// The process's own environment.
std::string ReadEnvironment(const char* name);

/// A new file name in `folder` for a screenshot taken now: "sunbed-YYYYMMDD-HHMMSS.png", with a
/// counter when that name is taken.
std::string ScreenshotPath(const std::string& folder);

}  // namespace sunbed
