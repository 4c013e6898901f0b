/*
 * Keeps small files in one folder. A read returns the whole content or nothing. A write fills a
 * temporary neighbour, syncs it and renames it over the real name, so a failure before the rename
 * leaves the old file as it was.
 */
#include "platform/services/UserData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/FileBytes.h"

namespace sunbed {

namespace {

// fsync works on the file or folder, not on the descriptor that wrote it, so a fresh descriptor is
// enough. False if the open or the sync fails.
bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

UserData::UserData(std::string folder, DebugLog* log)
    : folder_(folder.empty() ? DefaultFolder() : std::move(folder)), log_(log) {}

std::string UserData::DefaultFolder() {
    // A variable that is set but empty counts as unset; with neither variable the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/sunbed";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/sunbed";
    return "sunbed-data";
}

std::optional<std::string> UserData::Read(const std::string& name) const {
    const std::string path = folder_ + "/" + name;
    FileBytes file = ReadFileBytes(path, kMaxFileBytes);
    // A file that does not exist is no fault and leaves no log line.
    if (!file.bytes && !file.missing) Skip(path, file.fault);
    return std::move(file.bytes);
}

void UserData::Skip(const std::string& path, const std::string& reason) const {
    if (log_) log_->Write("Skipped " + path + ": " + reason);
}

bool UserData::Write(const std::string& name, const std::string& content) const {
    std::error_code error;
    // The error needs no check here: without the folder, opening the temporary file fails below.
    std::filesystem::create_directories(folder_, error);
    const std::string path = folder_ + "/" + name;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << content;
        // Flushing by hand brings a late write error to light before the old file is replaced; the
        // destructor would swallow it.
        if (!out.flush()) return false;
    }
    // The rename survives a crash of the machine only once both the file and the folder are synced.
    if (!SyncPath(temporary, O_RDONLY)) return false;
    std::filesystem::rename(temporary, path, error);
    if (error) return false;
    SyncPath(folder_, O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace sunbed
