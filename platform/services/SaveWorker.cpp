/*
 * Runs a write function on a thread of its own and collects what it returns. HandOver fills a
 * single slot, Run empties it and calls the function with the mutex released, and TakeOutcomes
 * fetches the results. One condition variable signals both new and finished work. Without threads,
 * HandOver makes the call itself.
 */
#include "platform/services/SaveWorker.h"

#include <utility>

namespace sunbed {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace

SaveWorker::SaveWorker(WriteBytes write) : write_(std::move(write)) {
    if constexpr (kThreads) thread_ = std::thread([this] { Run(); });
}

SaveWorker::~SaveWorker() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SaveWorker::HandOver(std::string bytes) {
    if constexpr (!kThreads) {
        Outcome outcome = write_(bytes);
        std::lock_guard lock(mutex_);
        outcomes_.push_back(std::move(outcome));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Replaces bytes that still wait: of three quick saves, the second may never be written
        // and then has no outcome.
        waiting_ = std::move(bytes);
    }
    changed_.notify_all();
}

void SaveWorker::WaitUntilDone() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

std::vector<SaveWorker::Outcome> SaveWorker::TakeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

bool SaveWorker::HasOutcomes() const {
    std::lock_guard lock(mutex_);
    return !outcomes_.empty();
}

void SaveWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The write that waits is finished before stopping.
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;
        const std::string bytes = std::move(*waiting_);
        waiting_.reset();
        // Set under the same lock that empties the slot, so WaitUntilDone cannot mistake a write
        // in progress for none.
        busy_ = true;
        lock.unlock();
        Outcome outcome = write_(bytes);
        lock.lock();
        busy_ = false;
        outcomes_.push_back(std::move(outcome));
        changed_.notify_all();
    }
}

}  // namespace sunbed
