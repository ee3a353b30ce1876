/*
 * Runs the frames of one game and takes it down at the end. RunFrame gets the elapsed time from
 * the platform, then passes through the stages in a fixed order, running component callbacks,
 * routines and plugged-in systems, and applies queued destruction and scene loads before drawing.
 * Systems sit in an array indexed by stage, where an empty slot is skipped. A thread-local pointer
 * tracks the current context, so each thread has its own.
 */
#include "engine/scene/Context.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Platform.h"

namespace Engine {
namespace {
thread_local Context* gCurrent = nullptr;
}  // namespace

const char* FrameStageName(FrameStage stage) {
    switch (stage) {
        case FrameStage::Input: return "Input";
        case FrameStage::Update: return "Update";
        case FrameStage::Routines: return "Routines";
        case FrameStage::Physics: return "Physics";
        case FrameStage::Animation: return "Animation";
        case FrameStage::Tweens: return "Tweens";
        case FrameStage::Flush: return "Flush";
        case FrameStage::Render: return "Render";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

Context::Context(Platform& platform)
    : platform_(platform), resources_(*this), routines_(time_), sceneManager_(*this) {
    previousCurrent_ = gCurrent;
    gCurrent = this;
    sceneManager_.SyncSceneLive();
}

Context::~Context() {
    DestroyEverything();
    prefs_.Commit();
    // Only a context that is still current hands the slot back; when a newer one has taken over,
    // it stays current.
    if (gCurrent == this) gCurrent = previousCurrent_;
}

Context* Context::Current() { return gCurrent; }

void Context::DestroyEverything() {
    shuttingDown_ = true;
    for (auto& system : systems_) {
        if (system) system->BeginShutdown();
    }
    // Stopped before the hooks below run, and once more after them, because OnDisable or OnDestroy
    // may start new routines.
    routines_.StopAll();
    for (auto& obj : objects_) {
        // Starting at the roots is enough, since DeactivateTree walks down to the children itself.
        if (obj->transform_.Parent() == nullptr) DeactivateTree(*obj, true);
    }
    routines_.StopAll();
    for (auto& system : systems_) {
        if (system) system->Shutdown();
    }
    // Children before parents is not needed: destructors never touch other objects.
    components_.clear();
    // These lists hold plain pointers to components owned by the objects, so they are emptied
    // before the objects go.
    updaters_.clear();
    startQueue_.clear();
    objects_.clear();
    for (auto& system : systems_)
        system.reset();
}

// ----------------------------------------------------------------- frame

void Context::Stage(FrameStage stage) {
    if (stageObserver_) stageObserver_(stage);
}

void Context::RunFrame() {
    gCurrent = this;
    const float realSeconds = platform_.NextFrameSeconds(time_.TargetFrameRate());
    time_.BeginFrame(realSeconds);
    // Sounds run on real time: a paused game or a long frame does not bend them.
    platform_.Audio().Update(realSeconds);

    Stage(FrameStage::Input);
    platform_.PollInput(input_.RawState());
    input_.BeginFrame(time_);

    Stage(FrameStage::Update);
    RunStarts();
    RunUpdates();

    Stage(FrameStage::Routines);
    routines_.Tick();

    Stage(FrameStage::Physics);
    if (auto& s = systems_[static_cast<int>(FrameStage::Physics)]) s->Tick(*this);

    Stage(FrameStage::Animation);
    if (auto& s = systems_[static_cast<int>(FrameStage::Animation)]) s->Tick(*this);

    Stage(FrameStage::Tweens);
    if (auto& s = systems_[static_cast<int>(FrameStage::Tweens)]) s->Tick(*this);

    Stage(FrameStage::Flush);
    FlushDestroyed();
    sceneManager_.FlushSceneLoads();
    // Comes after destruction and scene loads so that prefs set by their hooks are part of this
    // commit.
    prefs_.Commit();

    Stage(FrameStage::Render);
    for (auto& s : systems_)
        if (s) s->BeforeRender(*this);
    if (auto& s = systems_[static_cast<int>(FrameStage::Render)]) s->Tick(*this);
    for (auto& s : systems_)
        if (s) s->AfterRender(*this);
}

void Context::RunFrames(int frames) {
    // Quit is asked before each frame, so a frame that has begun always completes; a count of zero
    // or less runs nothing.
    for (int i = 0; i < frames && !platform_.QuitRequested(); ++i)
        RunFrame();
}

void Context::RunStarts() {
    if (startQueue_.empty()) return;
    // Components enabled during this pass start next frame.
    std::vector<Component*> batch;
    batch.swap(startQueue_);
    for (Component* c : batch) {
        // A component enabled, disabled and enabled again before its first Start is queued twice;
        // the second entry ends here.
        if (c->started_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again by its next OnEnable
        // Set before the call, so that being switched off and on inside Start does not queue the
        // component again.
        c->started_ = true;
        c->Start();
    }
}

void Context::RunUpdates() {
    // The count is fixed up front: with 5 updaters, a sixth added by an Update is first reached
    // next frame. Indexing stays valid when that addition makes the vector reallocate.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
}

// RunFrame ticks only the Physics, Animation, Tweens and Render slots; a system in another slot
// still gets the render and shutdown calls.
void Context::SetSystem(FrameStage stage, std::unique_ptr<FrameSystem> system) {
    systems_[static_cast<int>(stage)] = std::move(system);
}

FrameSystem* Context::GetSystem(FrameStage stage) const { return systems_[static_cast<int>(stage)].get(); }

void Context::SetStageObserver(std::function<void(FrameStage)> observer) {
    stageObserver_ = std::move(observer);
}

}  // namespace Engine
