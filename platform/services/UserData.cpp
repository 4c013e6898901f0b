/*
 * Reads and replaces whole small files in one folder. Read opens a file first and then examines
 * the open descriptor, so the checks and the reading concern the same file. Write fills a
 * temporary file, syncs it and renames it over the target. Failures come back as nothing or false,
 * and only the refusals that go through Skip are logged.
 */
#include "platform/services/UserData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace sunbed {

namespace {

// fsync acts on the file, not on one descriptor, so a fresh descriptor also covers what the stream
// in Write has flushed.
bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Stops past kMaxFileBytes too: the file may grow while it is read.
std::optional<std::string> ReadAll(int fd) {
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return content;
        content.append(buffer, static_cast<size_t>(n));
        // Checked after appending, so the content can pass the limit by at most one buffer before
        // it is refused; exactly kMaxFileBytes is accepted.
        if (content.size() > UserData::kMaxFileBytes) return std::nullopt;
    }
}

}  // namespace

UserData::UserData(std::string folder, DebugLog* log)
    : folder_(folder.empty() ? DefaultFolder() : std::move(folder)), log_(log) {}

std::string UserData::DefaultFolder() {
    // A variable that is set but empty counts as unset. With neither variable, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/sunbed";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/sunbed";
    return "sunbed-data";
}

std::optional<std::string> UserData::Read(const std::string& name) const {
    const std::string path = folder_ + "/" + name;
    // Non-blocking, so that opening a pipe returns at once; the checks then look at what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // No log line here, since a file that does not exist yet also ends up on this path.
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        Skip(path, "cannot be examined");
    else if (!S_ISREG(info.st_mode))
        Skip(path, "is not a regular file");
    else if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes)
        Skip(path, "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    else
        content = ReadAll(fd);
    ::close(fd);
    return content;
}

void UserData::Skip(const std::string& path, const std::string& reason) const {
    if (log_) log_->Write("Skipped " + path + ": it " + reason);
}

bool UserData::Write(const std::string& name, const std::string& content) const {
    std::error_code error;
    // The error is not looked at: if the folder is still missing, opening the stream below fails.
    std::filesystem::create_directories(folder_, error);
    const std::string path = folder_ + "/" + name;
    // In the same folder as the target, so the rename stays within one file system and can replace
    // it in one step.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << content;
        // Hands the buffered bytes to the system, so a write error shows before the old file is
        // replaced.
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
