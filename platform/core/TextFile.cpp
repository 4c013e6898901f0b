#include "platform/core/TextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/SceneError.h"

namespace sunbed {

std::string ReadTextFile(const std::string& path) {
    std::error_code error;
    // A folder opens as a stream and only fails, with the library's own words, on the first read.
    if (std::filesystem::is_directory(path, error)) throw SceneError(path, "", "cannot read the file (a folder)");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(path, "", "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw SceneError(path, "", "cannot read the file");
    return text.str();
}

}  // namespace sunbed
