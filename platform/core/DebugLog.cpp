/*
 * Keeps the newest log lines in a bounded queue and echoes each new one to a file if one is open,
 * otherwise to standard error when that is switched on.
 */
#include "platform/core/DebugLog.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/FileBytes.h"

namespace sunbed {

DebugLog::~DebugLog() {
    if (file_) std::fclose(file_);
}

void DebugLog::Write(const std::string& line) {
    if (lines_.size() == kKeptLines) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back(line);
    if (file_) {
        // A full disk shows only when the line goes out of the buffer.
        if ((std::fprintf(file_, "%s\n", line.c_str()) < 0 || std::fflush(file_) != 0) && echoFault_.empty())
            echoFault_ = std::strerror(errno);
    } else if (echoStderr_) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string DebugLog::EchoToFile(const std::string& path) {
    const int fd = OpenForWriting(path);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "w");
    if (!f) {
        // The reason is taken before close, which may overwrite errno.
        const std::string fault = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return fault;
    }
    // Closing waits until the new file is open, so a failed switch leaves the current echo
    // running.
    if (file_) std::fclose(file_);
    file_ = f;
    return {};
}

}  // namespace sunbed
