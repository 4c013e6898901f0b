#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sunbed {

/// Writes the save store's files on a thread of its own, so that the frame only hands over the encoded
/// bytes and never waits for the disk. Writes run one at a time and in the order they were handed over;
/// one that has not started yet is replaced by a newer one, as only the newest state matters. Where
/// there are no threads (the browser build) each write runs at once, in the caller's thread.
class SaveWorker {
public:
    /// What one write did: whether the file is on disk, why not, and lines it asks to be logged.
    struct Outcome {
        bool written = false;
        std::string error;
        std::vector<std::string> notes;
    };
    using WriteBytes = std::function<Outcome(const std::string& bytes)>;

    explicit SaveWorker(WriteBytes write);
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;
    /// Finishes the write that waits, if any, so that quitting never drops the newest state.
    ~SaveWorker();

    /// Queues `bytes`, replacing a write that has not started.
    void HandOver(std::string bytes);
    /// Returns once every write handed over so far is on disk or has failed.
    void WaitUntilDone();
    /// The outcomes of the writes finished since the last call, oldest first.
    std::vector<Outcome> TakeOutcomes();
    /// Whether an outcome waits to be taken; cheap enough for every frame.
    bool HasOutcomes() const;

private:
    void Run();

    WriteBytes write_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> waiting_;  // the newest bytes not yet started
    bool busy_ = false;                   // a write runs now
    bool stopping_ = false;
    std::vector<Outcome> outcomes_;
    std::thread thread_;  // last: it starts once the fields above are ready
};

}  // namespace sunbed
