#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

namespace sunbed {

/// The debug log: lines without levels, echoed to a file or standard error as they come. Memory keeps
/// only the newest lines, for the state dump; the echo keeps them all.
class DebugLog {
public:
    static constexpr size_t kKeptLines = 10000;

    DebugLog() = default;
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;
    ~DebugLog();

    void Write(const std::string& line);
    /// The newest kKeptLines lines, oldest first.
    const std::deque<std::string>& Lines() const { return lines_; }
    /// How many older lines are no longer kept.
    uint64_t Dropped() const { return dropped_; }
    /// Echo to this file (opened for writing) from now on: empty, or why it cannot be opened.
    std::string EchoToFile(const std::string& path);
    /// Why a line could not be written to the echo file (the first such fault), or empty.
    const std::string& EchoFault() const { return echoFault_; }
    void EchoToStderr(bool on) { echoStderr_ = on; }

private:
    std::deque<std::string> lines_;
    uint64_t dropped_ = 0;
    std::FILE* file_ = nullptr;
    bool echoStderr_ = false;
    std::string echoFault_;
};

}  // namespace sunbed
