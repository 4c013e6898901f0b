/*
 * Turns a failed bounded read into a SceneError whose empty pointer is shown as "/" after the
 * path.
 */
#include "platform/core/TextFile.h"

#include "platform/core/FileBytes.h"
#include "platform/core/SceneError.h"

namespace sunbed {

std::string ReadTextFile(const std::string& path, size_t maxBytes) {
    FileBytes read = ReadFileBytes(path, maxBytes);
    if (!read.bytes) throw SceneError(path, "", read.fault);
    return std::move(*read.bytes);
}

}  // namespace sunbed
