/*
 * Keeps the table of scenes and carries out scene changes at one point, FlushSceneLoads. LoadScene
 * and LoadSceneAsync only note a request; the flush later unloads, builds and activates. An
 * immediate load clears the old scenes before building the new one, while a background load builds
 * its scene dormant beside them and swaps when activation is allowed. BuildScene works with the
 * context's suspend counter and pending list so that objects wake only once their scene is live.
 * Whatever changes the scene list or a Live flag must call SyncSceneLive, because IsSceneLive
 * answers from a separate table.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"

namespace Engine {

SceneManager::SceneManager(Context& context) : context_(context) {
    // This entry is never removed: UnloadScenesExcept skips its handle when it drops scenes.
    scenes_.push_back(SceneInfo{Context::kPersistentScene, -1, "DontDestroyOnLoad", true});
}

int SceneManager::EnsureActiveScene() {
    // Gives objects a scene to belong to before anything is loaded: a live one with build index -1
    // instead of a registered one.
    if (activeScene_ < 0) activeScene_ = CreateScene(-1, true);
    return activeScene_;
}

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    for (auto& [index, entry] : registry_) {
        if (index == buildIndex) {
            // Registering an index again replaces its name and builder, so each index has one
            // entry.
            entry = SceneEntry{std::move(name), std::move(builder)};
            return;
        }
    }
    registry_.emplace_back(buildIndex, SceneEntry{std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(int buildIndex) const {
    return std::any_of(registry_.begin(), registry_.end(),
                       [&](const auto& e) { return e.first == buildIndex; });
}

void SceneManager::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene {0} is not in the build", buildIndex);
        return;
    }
    // A second call before the flush overwrites the first, so the last request wins.
    pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    if (!HasScene(buildIndex)) {
        Log::Error("Scene {0} is not in the build", buildIndex);
        return op;  // never completes, like a load that cannot start
    }
    // Holds one background load at a time. A newer request takes its place, and the earlier
    // operation then never reports done.
    pendingAsync_ = op;
    return op;
}

int SceneManager::StagedSceneBuildIndex() const {
    // -1 means that nothing is staged: either no background load is pending, or its scene has not
    // been built yet.
    return pendingAsync_ && pendingAsync_->stagedScene_ >= 0 ? pendingAsync_->buildIndex_ : -1;
}

int SceneManager::ActiveSceneBuildIndex() const {
    const SceneInfo* s = FindScene(activeScene_);
    return s != nullptr ? s->BuildIndex : -1;
}

// The pointer leads into scenes_, so it must not be kept across creating or unloading a scene.
const SceneInfo* SceneManager::FindScene(int handle) const {
    for (const auto& s : scenes_) {
        if (s.Handle == handle) return &s;
    }
    return nullptr;
}

bool SceneManager::IsSceneLive(int handle) const {
    // Asked for every object every frame: a flat table by handle, kept by SetSceneLive.
    if (handle < 0 || static_cast<std::size_t>(handle) >= sceneLive_.size()) return false;
    return sceneLive_[static_cast<std::size_t>(handle)] != 0;
}

void SceneManager::SyncSceneLive() {
    context_.BumpActivationEpoch();
    // Sized by the next handle to be given out: at 5 the table has slots 0 to 4. Handles of
    // unloaded scenes keep a 0, so they read as not live.
    sceneLive_.assign(static_cast<std::size_t>(nextSceneHandle_), 0);
    for (const auto& s : scenes_) {
        if (s.Handle >= 0 && static_cast<std::size_t>(s.Handle) < sceneLive_.size() && s.Live) {
            sceneLive_[static_cast<std::size_t>(s.Handle)] = 1;
        }
    }
}

int SceneManager::CreateScene(int buildIndex, bool live) {
    std::string name = "Untitled";
    for (const auto& [index, entry] : registry_) {
        if (index == buildIndex) name = entry.Name;
    }
    const int handle = nextSceneHandle_++;
    scenes_.push_back(SceneInfo{handle, buildIndex, std::move(name), live});
    SyncSceneLive();
    return handle;
}

// Creates the scene, runs its builder with activation suspended, then either wakes the objects or
// leaves them dormant for a later swap. An index without an entry gives an empty scene.
int SceneManager::BuildScene(int buildIndex, bool live) {
    const SceneBuilder* builder = nullptr;
    const std::string* name = nullptr;
    for (const auto& [index, entry] : registry_) {
        if (index == buildIndex) {
            builder = &entry.Builder;
            name = &entry.Name;
        }
    }
    // Where the player was is the first question of a bug report.
    Log::Info("Scene {0} ({1})", buildIndex, name != nullptr ? *name : std::string("?"));
    const int handle = CreateScene(buildIndex, false);
    const int previousActive = activeScene_;
    // The new scene is the active one while its builder runs; a staged build puts the previous one
    // back afterwards.
    activeScene_ = handle;
    ++context_.suspend_;
    if (builder != nullptr && *builder) (*builder)(context_);
    --context_.suspend_;
    std::vector<GameObject*> pending;
    // Takes the list away from the context, so it is empty again before any object is activated.
    pending.swap(context_.pendingActivation_);
    if (live) {
        for (auto& s : scenes_) {
            if (s.Handle == handle) s.Live = true;
        }
        // The live table must be up to date before the first object wakes, or IsSceneLive would
        // still answer false for its scene.
        SyncSceneLive();
        for (GameObject* obj : pending)
            context_.ActivateTree(*obj);
    } else {
        // The collected list is dropped here; when the scene takes over, FlushSceneLoads finds its
        // roots again by scene handle.
        activeScene_ = previousActive;
    }
    return handle;
}

// Passing -1 keeps no ordinary scene and leaves activeScene_ at -1, which EnsureActiveScene reads
// as none. Objects in the persistent and template scenes stay in either case.
void SceneManager::UnloadScenesExcept(int keepHandle) {
    for (const auto& obj : context_.objects_) {
        // Only roots are handed to Destroy; children are passed over here.
        if (obj->GetTransform().Parent() != nullptr) continue;
        const int scene = obj->SceneHandle();
        if (scene == Context::kPersistentScene || scene == keepHandle || scene == Context::kTemplateScene)
            continue;
        context_.Destroy(obj.get());
    }
    // The objects are flushed before their scene entries go, so FindScene can still resolve their
    // handles until then.
    context_.FlushDestroyed();
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](const SceneInfo& s) {
                                     return s.Handle != Context::kPersistentScene && s.Handle != keepHandle;
                                 }),
                  scenes_.end());
    SyncSceneLive();
    activeScene_ = keepHandle;
}

void SceneManager::FlushSceneLoads() {
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        // Cleared before building, so a LoadScene call made by the new scene's builder or objects
        // is kept for the next flush.
        pendingLoad_ = -1;
        if (pendingAsync_) {
            // An immediate load wins over a background one still waiting.
            pendingAsync_->stagedScene_ = -1;
            pendingAsync_.reset();
        }
        UnloadScenesExcept(-1);
        BuildScene(index, true);
        return;
    }
    if (!pendingAsync_) return;
    AsyncOperation& op = *pendingAsync_;
    // The scene is built once, on the first flush after the request; later flushes only wait for
    // permission. If activation is already allowed, building and takeover happen in this same
    // call.
    if (op.stagedScene_ < 0) {
        op.stagedScene_ = BuildScene(op.buildIndex_, false);
        op.progress_ = 0.9f;
    }
    if (!op.allowActivation_) return;
    const int staged = op.stagedScene_;
    // The old scenes go only now, so they stay loaded for as long as the staged one waits.
    UnloadScenesExcept(staged);
    for (auto& s : scenes_) {
        if (s.Handle != staged) continue;
        s.Live = true;
        // Built behind another scene, it is seen only now.
        Log::Info("Scene {0} ({1}) shown", s.BuildIndex, s.Name);
    }
    // Table and active scene are both switched before any object is activated, so waking objects
    // already see the new scene as live and active.
    SyncSceneLive();
    activeScene_ = staged;
    // Roots are gathered first, so the walk over the context's objects has ended before activation
    // begins.
    std::vector<GameObject*> roots;
    for (const auto& obj : context_.objects_) {
        if (obj->GetTransform().Parent() == nullptr && obj->SceneHandle() == staged)
            roots.push_back(obj.get());
    }
    for (GameObject* root : roots)
        context_.ActivateTree(*root);
    op.progress_ = 1.0f;
    op.done_ = true;
    pendingAsync_.reset();
}

}  // namespace Engine
