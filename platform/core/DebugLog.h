#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace sunbed {

/// The debug log: lines without levels, kept in order and echoed to a file or standard error.
class DebugLog {
public:
    DebugLog() = default;
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;
    ~DebugLog();

    void Write(const std::string& line);
    const std::vector<std::string>& Lines() const { return lines_; }
    /// Echo to this file (opened for writing) from now on; false if it cannot be opened.
    bool EchoToFile(const std::string& path);
    void EchoToStderr(bool on) { echoStderr_ = on; }

private:
    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    bool echoStderr_ = false;
};

}  // namespace sunbed
