#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sunbed {

/// What reading a file that comes from outside the game gave: its bytes, or why there are none.
struct FileBytes {
    std::optional<std::string> bytes;  ///< the whole content, when it could be read
    bool missing = false;              ///< nothing at the path, or no folder for it
    std::string fault;                 ///< why there are no bytes: "not a regular file (a folder)", ...
};

/// Reads a regular file of at most `maxBytes` bytes. Anything else (a folder, a device such as
/// /dev/zero, a named pipe with no writer, a file above the bound) is refused at once: the open
/// does not block and nothing past the bound is read, even from a file that grows meanwhile.
FileBytes ReadFileBytes(const std::string& path, size_t maxBytes);

/// Opens a file for writing from its start, created or emptied; a named pipe with no reader is refused
/// at once instead of blocking. -1, with errno set, when it cannot be opened.
int OpenForWriting(const std::string& path);
/// Writes `bytes` as the whole file: empty when done, else why it could not be written (a full disk is
/// found here, not left to a close whose result nobody reads).
std::string WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace sunbed
