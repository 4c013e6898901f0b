/*
 * Each line goes into a bounded queue and at once to the echo file, or to standard error only
 * while no file is open.
 */
#include "platform/core/DebugLog.h"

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
        std::fprintf(file_, "%s\n", line.c_str());
        std::fflush(file_);
    } else if (echoStderr_) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

bool DebugLog::EchoToFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    // Closed only once the new file is open, so a failed call leaves the current echo running.
    if (file_) std::fclose(file_);
    file_ = f;
    return true;
}

}  // namespace sunbed
