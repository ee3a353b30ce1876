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
    wait = WaitKind::NextFrame;
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Scaled;
    until = (time != nullptr ? time->TimeSinceStart() : 0.0) + static_cast<double>(w.seconds);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    wait = WaitKind::Realtime;
    until = (time != nullptr ? time->UnscaledTime() : 0.0) + static_cast<double>(w.seconds);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    predicate = std::move(w.predicate);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(Routine&& nested) {
    wait = WaitKind::Child;
    child = nested.Release();
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(const RoutineHandle& other) {
    wait = WaitKind::Other;
    awaited = other.Status();
    return {};
}

struct RoutineRunner::Task {
    Ref<Component> owner;
    bool hasOwner = false;
    std::vector<Routine::Handle> stack;  // outermost first; only the innermost runs
    std::shared_ptr<RoutineStatus> status;
    long long suspendFrame = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

RoutineRunner::RoutineRunner(const Time& time) : time_(time) {}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<Task>();
    task->owner = Ref<Component>(owner);
    task->hasOwner = owner != nullptr;
    task->status = std::make_shared<RoutineStatus>();
    task->status->task = task.get();
    Routine::Handle h = routine.Release();
    h.promise().time = &time_;
    task->stack.push_back(h);
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    RoutineHandle handle(ref.status);
    Advance(ref, true);
    Sweep();
    return handle;
}

void RoutineRunner::Advance(Task& task, bool /*firstStep*/) {
    task.running = true;
    ++depth_;
    while (!task.stack.empty() && !task.stopped) {
        Routine::Handle h = task.stack.back();
        h.promise().wait = Routine::WaitKind::None;
        h.resume();
        if (task.stopped) break;
        if (h.done()) {
            // A finished nested routine hands control straight back to its caller.
            h.destroy();
            task.stack.pop_back();
            continue;
        }
        auto& p = h.promise();
        if (p.wait == Routine::WaitKind::Child) {
            Routine::Handle c = std::exchange(p.child, {});
            if (!c) continue;
            c.promise().time = &time_;
            task.stack.push_back(c);
            continue;
        }
        break;
    }
    --depth_;
    task.running = false;
    task.suspendFrame = time_.FrameCount();
    if (task.stack.empty() || task.stopped) Finish(task);
}

bool RoutineRunner::Ready(const Task& task) const {
    if (time_.FrameCount() <= task.suspendFrame) return false;
    const auto& p = task.stack.back().promise();
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
        case Routine::WaitKind::Child: return true;
        case Routine::WaitKind::Scaled: return time_.TimeSinceStart() + kTimeEpsilon >= p.until;
        case Routine::WaitKind::Realtime: return time_.UnscaledTime() + kTimeEpsilon >= p.until;
        case Routine::WaitKind::Until: return !p.predicate || p.predicate();
        case Routine::WaitKind::Other: return !p.awaited || p.awaited->done;
    }
    return true;
}

void RoutineRunner::Finish(Task& task) {
    if (task.finished) return;
    task.stopped = true;
    if (task.running) return;  // the running step ends first; Advance finishes it
    task.finished = true;
    // Innermost first, so a caller never outlives the routine it waits on.
    while (!task.stack.empty()) {
        task.stack.back().destroy();
        task.stack.pop_back();
    }
    task.status->done = true;
    task.status->task = nullptr;
}

void RoutineRunner::Tick() {
    ++depth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& task = *tasks_[i];
        if (task.finished || task.stopped || task.running) continue;
        if (task.hasOwner) {
            Component* owner = task.owner.Get();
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
    if (!handle.IsRunning()) return;
    auto* task = static_cast<Task*>(handle.Status()->task);
    if (task != nullptr) Finish(*task);
    Sweep();
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
    if (owner == nullptr) return;
    for (auto& task : tasks_) {
        if (task->hasOwner && !task->finished && task->owner.Get() == owner) Finish(*task);
    }
    Sweep();
}

void RoutineRunner::StopAll() {
    for (auto& task : tasks_) {
        task->running = false;
        Finish(*task);
    }
    Sweep();
}

int RoutineRunner::Count() const {
    return static_cast<int>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

void RoutineRunner::Sweep() {
    if (depth_ > 0) return;
    // Stopped routines that were mid-step finish now that nothing is running.
    for (auto& task : tasks_) {
        if (task->stopped && !task->finished && !task->running) Finish(*task);
    }
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->finished; }),
                 tasks_.end());
}

}  // namespace Engine
