#pragma once
// Frame-stepped routines on C++20 coroutines.
//
//   Routine Blink(Sprite* s) {
//       for (int i = 0; i < 3; ++i) { s->SetVisible(!s->Visible()); co_await WaitSeconds{0.1f}; }
//   }
//   StartRoutine(Blink(sprite));
//
// A routine is started by Component::StartRoutine and belongs to that component:
// its first step runs at once, later steps in the routine stage of the frame
// (see Context.h), and it stops when the owner's object is deactivated or destroyed.
// Inside a routine you may co_await:
//   NextFrame{}                 resume in the next frame
//   WaitSeconds{s}              resume once s scaled seconds have passed (frozen at time scale 0)
//   WaitSecondsRealtime{s}      resume once s real seconds have passed
//   WaitUntil{pred}             resume in the first later frame where pred() is true
//   anotherRoutine()            run it now, as part of this routine, and resume when it ends
//   RoutineHandle               resume when that separately started routine has ended
//   anything with IsDone()      such as a tween handle: resume when it is done
// A wait always lasts at least until the next frame, except a nested routine that
// ends during its own first step.
#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Time;
class Component;
class RoutineRunner;

struct NextFrame {};
struct WaitSeconds {
    float Seconds = 0.0f;
};
struct WaitSecondsRealtime {
    float Seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> Predicate;
};

/// Shared between a running routine and the handles that refer to it.
struct RoutineStatus {
    bool Done = false;
    void* Task = nullptr;  // the runner's task while it runs
};

/// Refers to a started routine; empty when starting failed.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}
    bool IsValid() const { return status_ != nullptr; }
    bool IsRunning() const { return status_ && !status_->Done; }
    const std::shared_ptr<RoutineStatus>& Status() const { return status_; }

private:
    std::shared_ptr<RoutineStatus> status_;
};

template <typename T>
concept Waitable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

class Routine {
public:
    enum class WaitKind { None, NextFrame, Scaled, Realtime, Until, Child, Other };

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind Wait = WaitKind::None;
        double Until = 0.0;
        std::function<bool()> Predicate;
        Handle Child;
        std::shared_ptr<RoutineStatus> Awaited;
        const Engine::Time* Time = nullptr;  // set when the routine is adopted by a runner

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitSeconds w);
        Suspend await_transform(WaitSecondsRealtime w);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(Routine&& nested);
        Suspend await_transform(const RoutineHandle& other);
        template <Waitable T>
        Suspend await_transform(const T& thing) {
            Wait = WaitKind::Until;
            Predicate = [thing] { return static_cast<bool>(thing.IsDone()); };
            return {};
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (the runner takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Runs routines; the context owns one and ticks it once per frame.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Starts `routine` for `owner` (may be null for an ownerless routine) and runs
    /// its first step at once.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    /// Resumes every routine whose wait is over. Called once per frame.
    void Tick();
    /// Number of routines still running.
    int Count() const;

private:
    struct Task;
    void Advance(Task& task, bool firstStep);
    bool Ready(const Task& task) const;
    void Finish(Task& task);
    void Sweep();

    const Time& time_;
    std::vector<std::unique_ptr<Task>> tasks_;
    int depth_ = 0;  // > 0 while Tick runs; removal waits until it ends
};

}  // namespace Engine
