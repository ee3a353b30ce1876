/*
 * Drives coroutines frame by frame. Each co_await passes through an await_transform overload,
 * which only records in the promise what is being waited for; the runner reads that record
 * afterwards to decide when to resume. A task holds a stack of coroutine frames, so a nested
 * routine is pushed on top and its caller continues once it is popped. Tick checks each waiting
 * task, and Advance runs it up to its next real wait. Stopping and removal are put off while code
 * is running: Finish waits for the current step, and Sweep waits until depth_ is back to zero.
 */
#include "engine/scene/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {
// Accumulated frame times are sums of floats; a wait of 0.1 s at 60 fps must not
// slip a frame because six steps add up to 0.0999999.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// The exception ends here, after which the coroutine reaches its final suspend point and counts as
// done. A caller awaiting it therefore resumes as if it had ended normally.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an exception: {0}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine::Suspend Routine::promise_type::await_transform(NextFrame) {
    Wait = WaitKind::NextFrame;
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitSeconds w) {
    Wait = WaitKind::Scaled;
    // The deadline is fixed at the moment of the co_await: at time 2.0, a wait of 0.5 gives 2.5.
    Until = (Time != nullptr ? Time->TimeSinceStart() : 0.0) + static_cast<double>(w.Seconds);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    Wait = WaitKind::Realtime;
    Until = (Time != nullptr ? Time->UnscaledTime() : 0.0) + static_cast<double>(w.Seconds);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    Wait = WaitKind::Until;
    Predicate = std::move(w.Predicate);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(Routine&& nested) {
    Wait = WaitKind::Child;
    // Ownership of the frame moves into the promise as a raw handle, which Advance picks up and
    // pushes on the stack right after the suspend.
    Child = nested.Release();
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(const RoutineHandle& other) {
    Wait = WaitKind::Other;
    // Shares the status rather than the task, so it can still be read after the awaited routine
    // has ended and its task is gone. An empty handle leaves this null, which Ready treats as
    // finished.
    Awaited = other.Status();
    return {};
}

struct RoutineRunner::Task {
    Ref<Component> Owner;
    // Tells a task started without an owner from one whose owner has since gone; the latter is
    // finished by Tick.
    bool HasOwner = false;
    std::vector<Routine::Handle> Stack;  // outermost first; only the innermost runs
    std::shared_ptr<RoutineStatus> Status;
    long long SuspendFrame = 0;
    bool Running = false;
    bool Stopped = false;
    bool Finished = false;
};

RoutineRunner::RoutineRunner(const Time& time) : time_(time) {}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<Task>();
    task->Owner = Ref<Component>(owner);
    task->HasOwner = owner != nullptr;
    task->Status = std::make_shared<RoutineStatus>();
    task->Status->Task = task.get();
    Routine::Handle h = routine.Release();
    // The coroutine starts suspended, so the clock is in place before its body can reach a timed
    // wait.
    h.promise().Time = &time_;
    task->Stack.push_back(h);
    // The task lives on the heap, so this reference survives growth of tasks_ when the first step
    // starts more routines. Sweep may delete the task, which is why the handle is made beforehand.
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    RoutineHandle handle(ref.Status);
    Advance(ref, true);
    Sweep();
    return handle;
}

// Resumes the innermost frame repeatedly until it meets a wait that needs a later frame, the stack
// runs empty, or the task is stopped. Nested calls and returns are handled within the same loop,
// so they cost no frame.
void RoutineRunner::Advance(Task& task, bool /*firstStep*/) {
    task.Running = true;
    ++depth_;
    while (!task.Stack.empty() && !task.Stopped) {
        Routine::Handle h = task.Stack.back();
        h.promise().Wait = Routine::WaitKind::None;
        h.resume();
        // A stop requested during the step only set the flag; the frames are destroyed by Finish
        // below, once Running is cleared.
        if (task.Stopped) break;
        if (h.done()) {
            // A finished nested routine hands control straight back to its caller.
            h.destroy();
            task.Stack.pop_back();
            continue;
        }
        auto& p = h.promise();
        if (p.Wait == Routine::WaitKind::Child) {
            Routine::Handle c = std::exchange(p.Child, {});
            // Awaiting an empty Routine is no wait at all: the caller is resumed at once.
            if (!c) continue;
            c.promise().Time = &time_;
            task.Stack.push_back(c);
            continue;
        }
        break;
    }
    --depth_;
    task.Running = false;
    // Ready demands a later frame than this one, so even a wait of 0 seconds lasts until the next
    // frame.
    task.SuspendFrame = time_.FrameCount();
    if (task.Stack.empty() || task.Stopped) Finish(task);
}

bool RoutineRunner::Ready(const Task& task) const {
    if (time_.FrameCount() <= task.SuspendFrame) return false;
    // The stack cannot be empty here, since Advance finishes a task as soon as its last frame is
    // popped.
    const auto& p = task.Stack.back().promise();
    switch (p.Wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
        case Routine::WaitKind::Child: return true;
        case Routine::WaitKind::Scaled: return time_.TimeSinceStart() + kTimeEpsilon >= p.Until;
        case Routine::WaitKind::Realtime: return time_.UnscaledTime() + kTimeEpsilon >= p.Until;
        // An empty predicate counts as true, so it cannot block the routine forever.
        case Routine::WaitKind::Until: return !p.Predicate || p.Predicate();
        case Routine::WaitKind::Other: return !p.Awaited || p.Awaited->Done;
    }
    return true;
}

void RoutineRunner::Finish(Task& task) {
    if (task.Finished) return;
    task.Stopped = true;
    if (task.Running) return;  // the running step ends first; Advance finishes it
    task.Finished = true;
    // Innermost first, so a caller never outlives the routine it waits on.
    while (!task.Stack.empty()) {
        task.Stack.back().destroy();
        task.Stack.pop_back();
    }
    // Handles outlive the task through the shared status, so the raw task pointer is cleared
    // before Sweep frees the task.
    task.Status->Done = true;
    task.Status->Task = nullptr;
}

void RoutineRunner::Tick() {
    ++depth_;
    // Goes by index because a resumed routine may start others, which grows tasks_. Those are
    // visited in this same pass but are not ready, having suspended in the current frame.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& task = *tasks_[i];
        if (task.Finished || task.Stopped || task.Running) continue;
        if (task.HasOwner) {
            Component* owner = task.Owner.Get();
            if (owner == nullptr || !owner->GetGameObject().ActiveInHierarchy()) {
                Finish(task);
                continue;
            }
        }
        if (Ready(task)) Advance(task, false);
    }
    --depth_;
    Sweep();
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    // The task pointer is usable only while the routine is not done, so this check has to come
    // first.
    if (!handle.IsRunning()) return;
    auto* task = static_cast<Task*>(handle.Status()->Task);
    if (task != nullptr) Finish(*task);
    Sweep();
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
    if (owner == nullptr) return;
    for (auto& task : tasks_) {
        if (task->HasOwner && !task->Finished && task->Owner.Get() == owner) Finish(*task);
    }
    Sweep();
}

void RoutineRunner::StopAll() {
    for (auto& task : tasks_) {
        // With the flag cleared, Finish destroys the frames now instead of leaving them to
        // Advance.
        task->Running = false;
        Finish(*task);
    }
    Sweep();
}

int RoutineRunner::Count() const {
    // A task stopped in the middle of its step still counts until that step has ended.
    return static_cast<int>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->Finished; }));
}

void RoutineRunner::Sweep() {
    // Tick and Advance hold references to tasks while depth_ is above zero, so erasing then would
    // pull a task out from under them.
    if (depth_ > 0) return;
    // Stopped routines that were mid-step finish now that nothing is running.
    for (auto& task : tasks_) {
        if (task->Stopped && !task->Finished && !task->Running) Finish(*task);
    }
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->Finished; }),
                 tasks_.end());
}

}  // namespace Engine
