/*
 * Frame tasks live in records addressed by slot and generation, and each record is also linked
 * into its owner's task list. Start runs the first step itself; a co_await inside a step reaches
 * Enqueue, which files the slot by kind of wait. The two resume calls later take those waits out
 * and step the ones still current. Ending a task goes through Free, which raises the generation,
 * so handles and queued waits left from the old task no longer match.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "platform/scene/Component.h"

namespace sunbed {

// ----- coroutine frames come from size-classed free lists, so starting tasks rarely allocates

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FramePool {
    std::array<std::vector<void*>, kClasses> free;
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list) std::free(p);
    }
};
FramePool& Pool() {
    static FramePool pool;
    return pool;
}
}  // namespace

void* Task::promise_type::operator new(std::size_t size) {
    // Rounds up to whole 64-byte units: a 100-byte frame gives (100 + 63) / 64 = 2 and takes a
    // 128-byte block. Blocks are allocated at the full class size, so any block in a list fits
    // every frame of that class.
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls < kClasses) {
        auto& list = Pool().free[cls];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        if (void* p = std::malloc(cls * kGranule)) return p;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls < kClasses) {
        Pool().free[cls].push_back(frame);
        return;
    }
    std::free(frame);
}

// The coroutine then goes to its final suspend point, so Step finds it done and frees it like a
// task that returned.
void Task::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (scheduler) scheduler->ReportFailure("A frame task failed: " + what);
}

void Wait::await_suspend(std::coroutine_handle<> h) const noexcept {
    auto& promise = Task::Handle::from_address(h.address()).promise();
    promise.scheduler->Enqueue(promise.slot, *this);
}

// ----- handles

bool TaskHandle::Running() const { return scheduler_ && scheduler_->Running(slot_, generation_); }

void TaskHandle::Stop() {
    if (scheduler_) scheduler_->Stop(slot_, generation_);
    Clear();
}

// ----- the scheduler

Scheduler::Scheduler(const Clock& clock, FailureSink onFailure) : clock_(clock), onFailure_(std::move(onFailure)) {}

Scheduler::~Scheduler() { StopAll(); }

TaskHandle Scheduler::Start(Task task, Component& owner) {
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Record& r = records_[slot];
    r.handle = task.Release();
    r.owner = &owner;
    r.alive = true;
    r.executing = false;
    r.stopRequested = false;
    r.lastStepFrame = -1;
    r.nextOfOwner = owner.firstTask_;
    owner.firstTask_ = slot;
    // Set before the first step, because a co_await in that step reads both to queue itself.
    r.handle.promise().scheduler = this;
    r.handle.promise().slot = slot;
    ++running_;
    const TaskHandle handle(this, slot, r.generation);
    Step(slot);
    return handle;
}

bool Scheduler::Running(uint32_t slot, uint32_t generation) const {
    return slot < records_.size() && records_[slot].alive && records_[slot].generation == generation &&
           !records_[slot].stopRequested;
}

void Scheduler::Stop(uint32_t slot, uint32_t generation) {
    if (!Running(slot, generation)) return;
    if (records_[slot].executing)
        records_[slot].stopRequested = true;  // its frame is on the stack: free it when it next waits
    else
        Free(slot);
}

void Scheduler::StopAllOf(Component& owner) {
    for (uint32_t slot = owner.firstTask_; slot != kNone;) {
        // Read before Stop, since Free resets the record and its link.
        const uint32_t next = records_[slot].nextOfOwner;
        Stop(slot, records_[slot].generation);
        slot = next;
    }
}

void Scheduler::StopAll() {
    // A coroutine may be destroyed only while suspended, so one whose step is on the stack is left
    // out.
    for (uint32_t slot = 0; slot < records_.size(); ++slot)
        if (records_[slot].alive && !records_[slot].executing) Free(slot);
}

void Scheduler::Step(uint32_t slot) {
    Task::Handle h = records_[slot].handle;
    records_[slot].lastStepFrame = clock_.frame;
    records_[slot].executing = true;
    h.resume();
    Record& r = records_[slot];  // the step may have started tasks and moved the records
    r.executing = false;
    // A stop asked for during the step takes effect here; a wait the task queued just before goes
    // stale with the new generation.
    if (h.done() || r.stopRequested) Free(slot);
}

void Scheduler::Free(uint32_t slot) {
    Record& r = records_[slot];
    Component* owner = r.owner;
    for (uint32_t* link = &owner->firstTask_; *link != kNone; link = &records_[*link].nextOfOwner) {
        if (*link == slot) {
            *link = r.nextOfOwner;
            break;
        }
    }
    Task::Handle h = r.handle;
    const uint32_t generation = r.generation + 1;
    r = Record();
    r.generation = generation;
    freeSlots_.push_back(slot);
    --running_;
    h.destroy();  // last: destroying locals may run code that starts or stops tasks
}

namespace {
// Standard heaps keep the largest element at the front, so ranking by later due time puts the
// earliest there.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
}  // namespace

void Scheduler::Enqueue(uint32_t slot, const Wait& wait) {
    const Waiting w{slot, records_[slot].generation};
    // Most waits are for the next frame: their path stays short, with the heap's work out of line.
    if (wait.kind == WaitKind::NextFrame)
        nextFrame_.push_back(w);
    else if (wait.kind == WaitKind::EndOfFrame)
        endOfFrame_.push_back(w);
    else
        EnqueueTimed(w, wait.seconds);
}

void Scheduler::EnqueueTimed(const Waiting& w, double seconds) {
    timed_.push_back({clock_.time + seconds, timedOrder_++, w});
    std::push_heap(timed_.begin(), timed_.end(), [](auto& a, auto& b) { return Later(a, b); });
}

void Scheduler::ResumeFrameWaits() {
    nextFrameSwap_.clear();
    // Swapping first means a task that waits again during the loop lands in the emptied list and
    // is held for the next call.
    std::swap(nextFrame_, nextFrameSwap_);
    for (const Waiting& w : nextFrameSwap_) {
        if (!Current(w)) continue;
        if (records_[w.slot].lastStepFrame == clock_.frame)
            nextFrame_.push_back(w);  // it already ran this frame
        else
            Step(w.slot);
    }

    auto later = [](auto& a, auto& b) { return Later(a, b); };
    dueNow_.clear();
    // All due waits leave the heap before any of them is stepped, so a task that keeps asking for
    // WaitSeconds(0) cannot hold this loop open.
    while (!timed_.empty() && timed_.front().due <= clock_.time + Clock::kTolerance) {
        std::pop_heap(timed_.begin(), timed_.end(), later);
        dueNow_.push_back(timed_.back());
        timed_.pop_back();
    }
    // Resumes go by enqueue order, not due time: a 0.5 s wait queued first runs before a 0.4 s
    // wait queued second when both come due in this call.
    std::sort(dueNow_.begin(), dueNow_.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (const Timed& t : dueNow_) {
        if (!Current(t.who)) continue;
        if (records_[t.who.slot].lastStepFrame == clock_.frame) {
            // Goes back with its due time and order unchanged, so it keeps its place at the next
            // call.
            timed_.push_back(t);
            std::push_heap(timed_.begin(), timed_.end(), later);
        } else {
            Step(t.who.slot);
        }
    }
}

// There is no lastStepFrame test here: a task stepped earlier in the frame still resumes now,
// while one that waits for the end of the frame again is held until the next call.
void Scheduler::ResumeEndOfFrameWaits() {
    endOfFrameSwap_.clear();
    std::swap(endOfFrame_, endOfFrameSwap_);
    for (const Waiting& w : endOfFrameSwap_)
        if (Current(w)) Step(w.slot);
}

}  // namespace sunbed
