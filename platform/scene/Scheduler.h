#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/scene/Task.h"

namespace sunbed {

class Component;

/// Runs frame tasks. Each task belongs to the component that started it; the component's object
/// ends its tasks when it is deactivated or destroyed. A task resumes at most once per frame.
class Scheduler {
public:
    using FailureSink = std::function<void(const std::string&)>;

    Scheduler(const Clock& clock, FailureSink onFailure);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Runs the task's first step now and returns its handle.
    TaskHandle Start(Task task, Component& owner);
    void StopAllOf(Component& owner);
    void StopAll();

    /// Frame step: one-frame waits, then timed waits whose time has come.
    void ResumeFrameWaits();
    /// Frame step: end-of-frame waits.
    void ResumeEndOfFrameWaits();

    size_t RunningCount() const { return running_; }

private:
    friend class TaskHandle;
    friend struct Wait;
    friend struct Task::promise_type;

    static constexpr uint32_t kNone = UINT32_MAX;

    struct Record {
        Task::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        uint32_t nextOfOwner = kNone;  // the owner's tasks, as a singly linked list through the records
        int64_t lastStepFrame = -1;
        bool alive = false;
        bool executing = false;  // its step is on the stack right now
        bool stopRequested = false;
    };
    struct Waiting {
        uint32_t slot;
        uint32_t generation;
    };
    struct Timed {
        double due;
        uint64_t order;  // enqueue order keeps resumes stable among tasks due in the same frame
        Waiting who;
    };

    bool Running(uint32_t slot, uint32_t generation) const;
    void Stop(uint32_t slot, uint32_t generation);
    void Enqueue(uint32_t slot, const Wait& wait);
    [[gnu::noinline]] void EnqueueTimed(const Waiting& w, double seconds);
    void Step(uint32_t slot);
    void Free(uint32_t slot);
    bool Current(const Waiting& w) const {
        return records_[w.slot].alive && records_[w.slot].generation == w.generation;
    }
    void ReportFailure(const std::string& what) { onFailure_(what); }

    const Clock& clock_;
    FailureSink onFailure_;
    std::vector<Record> records_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Waiting> nextFrame_, nextFrameSwap_;
    std::vector<Waiting> endOfFrame_, endOfFrameSwap_;
    std::vector<Timed> timed_;  // a min-heap on (due, order)
    std::vector<Timed> dueNow_;
    uint64_t timedOrder_ = 0;
    size_t running_ = 0;
};

}  // namespace sunbed
