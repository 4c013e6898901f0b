#pragma once

// Frame tasks: C++20 coroutines that run across frames. Starting one runs its first step at once;
// it then resumes after the wait it asks for (one frame, the end of the frame, or seconds of game time).
//
//   Task Spinner::Turn() {
//       for (;;) { GetObject().SetLocalEulerAngles(...); co_await NextFrame(); }
//   }
//   turnCOR = StartTask(Turn());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sunbed {

class Scheduler;

enum class WaitKind : uint8_t { NextFrame, EndOfFrame, Seconds };

/// What a task waits for; use NextFrame(), EndOfFrame() or WaitSeconds(s).
struct Wait {
    WaitKind kind;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

/// The coroutine type of a frame task. It does nothing until a behaviour starts it.
class [[nodiscard]] Task {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t slot = 0;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        Wait await_transform(Wait wait) noexcept { return wait; }
        template <class U>
        U&& await_transform(U&& other) noexcept {
            static_assert(sizeof(U) == 0,
                          "a frame task waits with co_await NextFrame(), EndOfFrame() or WaitSeconds(s); "
                          "to run another task, start it with StartTask and keep its handle");
            return std::forward<U>(other);
        }
        void unhandled_exception() noexcept;
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&&) = delete;
    Task(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Names a started task; reads as not running once it has finished or was stopped.
class TaskHandle {
public:
    TaskHandle() = default;
    bool Running() const;
    explicit operator bool() const { return Running(); }
    /// Ends the task at once (or, if it is the task now running, when it next waits).
    void Stop();
    void Clear() { *this = TaskHandle(); }

private:
    friend class Scheduler;
    TaskHandle(Scheduler* s, uint32_t slot, uint32_t generation)
        : scheduler_(s), slot_(slot), generation_(generation) {}
    Scheduler* scheduler_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// Resume at the next frame's task step.
inline Wait NextFrame() { return {WaitKind::NextFrame}; }
/// Resume after this frame has been rendered, before deferred destroys.
inline Wait EndOfFrame() { return {WaitKind::EndOfFrame}; }
/// Resume at the first frame whose game time has advanced by at least this many seconds.
inline Wait WaitSeconds(double seconds) { return {WaitKind::Seconds, seconds}; }

}  // namespace sunbed
