/*
 * Owns the game objects, scenes and frame systems and drives them through a fixed sequence of
 * stages each frame. Creating or switching an object leads to ActivateTree or DeactivateTree,
 * which compare flags on each component with its present state and send the hooks still due.
 * Destroy and LoadScene only record a request; the Flush stage carries it out, so raw pointers
 * held by the running stages outlast the hooks. Building a prefab or scene raises suspend_, which
 * holds activation back until the recipe has finished.
 */
#include "engine/core/Context.h"

#include <algorithm>
#include <unordered_set>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Engine {
namespace {
// One per thread, so contexts on different threads do not see each other.
thread_local Context* gCurrent = nullptr;
// Negative, so IsSceneLive answers false for it, and distinct from -1, which BuildFromPrefab turns
// into the active scene.
constexpr int kTemplateScene = -2;  // dormant template copies live here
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
    return "?";
}

// Contexts can nest: the one current before is remembered and comes back when this one ends, so
// they should end in reverse order. The persistent scene is entered as live here, before an object
// could need it.
Context::Context(Platform& platform) : platform_(platform), resources_(*this), routines_(time_) {
    previousCurrent_ = gCurrent;
    gCurrent = this;
    scenes_.push_back(SceneInfo{kPersistentScene, -1, "DontDestroyOnLoad", true});
    SyncSceneLive();
}

// The objects go first, so that what an OnDestroy hook writes to the preferences is still
// committed.
Context::~Context() {
    DestroyEverything();
    prefs_.Commit();
    if (gCurrent == this) gCurrent = previousCurrent_;
}

Context* Context::Current() { return gCurrent; }

// Hooks run while objects and systems still exist, then systems shut down, then memory goes. The
// raw pointer lists are emptied before objects_, which owns what they point at.
void Context::DestroyEverything() {
    shuttingDown_ = true;
    tweens_.KillAll();
    routines_.StopAll();
    for (auto& obj : objects_) {
        if (obj->transform_.Parent() == nullptr) DeactivateTree(*obj, true);
    }
    // Stopped a second time because the OnDisable and OnDestroy hooks just run may have started
    // new routines.
    routines_.StopAll();
    for (auto& system : systems_) {
        if (system) system->Shutdown();
    }
    // Children before parents is not needed: destructors never touch other objects.
    components_.clear();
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

// The order is a contract: scripts move things first, then physics, animation and tweens act on
// the result, and destroyed objects are gone before anything is drawn. A system's Tick is called
// just for Physics and Animation, while BeforeRender and AfterRender reach the system in whichever
// slot is filled.
void Context::RunFrame() {
    // Set again each frame so that several contexts on one thread can be stepped in turn.
    gCurrent = this;
    const float realSeconds = platform_.NextFrameSeconds(time_.TargetFrameRate());
    time_.BeginFrame(realSeconds);
    // Sounds run on real time: a paused game or a long frame does not bend them.
    platform_.Audio().Update(realSeconds);

    Stage(FrameStage::Input);
    platform_.PollInput(input_.RawState());
    input_.BeginFrame(time_);

    Stage(FrameStage::Update);
    // Starts come before updates, so a component that starts in this frame also gets its first
    // Update in it.
    RunStarts();
    RunUpdates();

    Stage(FrameStage::Routines);
    routines_.Tick();

    Stage(FrameStage::Physics);
    if (auto& s = systems_[static_cast<int>(FrameStage::Physics)]) s->Tick(*this);

    Stage(FrameStage::Animation);
    if (auto& s = systems_[static_cast<int>(FrameStage::Animation)]) s->Tick(*this);

    Stage(FrameStage::Tweens);
    tweens_.Tick(time_);

    Stage(FrameStage::Flush);
    // Destruction is settled before scene loads, and the preferences are committed last so that
    // writes made by hooks in either step are kept in the same frame.
    FlushDestroyed();
    FlushSceneLoads();
    prefs_.Commit();

    Stage(FrameStage::Render);
    for (auto& s : systems_)
        if (s) s->BeforeRender(*this);
    platform_.Render(*this);
    for (auto& s : systems_)
        if (s) s->AfterRender(*this);
}

void Context::RunFrames(int frames) {
    // Quit is tested before each frame, so one requested during a frame lets that frame finish.
    for (int i = 0; i < frames && !platform_.QuitRequested(); ++i)
        RunFrame();
}

void Context::RunStarts() {
    if (startQueue_.empty()) return;
    // Components enabled during this pass start next frame.
    std::vector<Component*> batch;
    // Swapping empties the queue before the first Start, so OnEnable can push to it freely while
    // the batch is walked. The pointers stay valid because destruction waits for the Flush stage.
    batch.swap(startQueue_);
    for (Component* c : batch) {
        // A component enabled, disabled and enabled again before its Start is queued twice; the
        // second entry ends here.
        if (c->started_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again by its next OnEnable
        // Set before the call, so that switching the component off and on inside Start does not
        // queue it again.
        c->started_ = true;
        c->Start();
    }
}

void Context::RunUpdates() {
    // The count is taken once and the list is indexed: an Update may attach components, which can
    // move the vector's storage. The newcomers wait for the next frame.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
}

void Context::SetSystem(FrameStage stage, std::unique_ptr<FrameSystem> system) {
    // One system per stage. The one in the slot before is freed by this assignment, so a system
    // must not replace itself from its own Tick.
    systems_[static_cast<int>(stage)] = std::move(system);
}

FrameSystem* Context::GetSystem(FrameStage stage) const { return systems_[static_cast<int>(stage)].get(); }

void Context::SetStageObserver(std::function<void(FrameStage)> observer) {
    stageObserver_ = std::move(observer);
}

// ----------------------------------------------------------------- objects

GameObject* Context::NewObject(std::string name, Transform* parent, int scene) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* obj = owned.get();
    objects_.push_back(std::move(owned));
    obj->scene_ = scene;
    // The link is set on both sides, parent_ and children_; later walks go down by one and up by
    // the other, so the two must agree. Callers pass scene -1 for a child, since a tree's scene is
    // kept on its root.
    if (parent != nullptr) {
        obj->transform_.parent_ = parent;
        parent->children_.push_back(&obj->transform_);
    }
    return obj;
}

GameObject* Context::CreateGameObject(std::string name, Transform* parent) {
    // With no scene loaded, an object without a parent gets a live scene made for it, so that it
    // does not end up with handle -1, which is not live.
    if (parent == nullptr && activeScene_ < 0) activeScene_ = CreateScene(-1, true);
    GameObject* obj = NewObject(std::move(name), parent, parent != nullptr ? -1 : activeScene_);
    // During a build the object waits in the list, because components added to it later are not
    // woken on their own.
    if (suspend_ > 0) pendingActivation_.push_back(obj);
    // A new object has no components yet; nothing to wake.
    return obj;
}

GameObject* Context::BuildFromPrefab(const Prefab& prefab, Transform* parent, int scene) {
    if (parent == nullptr && scene < 0 && scene != kTemplateScene) {
        if (activeScene_ < 0) activeScene_ = CreateScene(-1, true);
        scene = activeScene_;
    }
    // Builds nest. If a recipe instantiates another prefab, suspend_ goes 0, 1, 2 and back to 1,
    // and nothing wakes; the outer return to 0 wakes both. The outer root was queued before its
    // recipe ran, so it wakes first.
    ++suspend_;
    GameObject* root = NewObject(prefab.Name(), parent, parent != nullptr ? -1 : scene);
    root->sourcePrefab_ = &prefab;
    pendingActivation_.push_back(root);
    if (prefab.GetRecipe()) prefab.GetRecipe()(*root);
    --suspend_;
    if (suspend_ == 0) {
        std::vector<GameObject*> pending;
        // The list is taken over before waking, because an Awake may instantiate a prefab, which
        // fills and drains pendingActivation_ itself.
        pending.swap(pendingActivation_);
        for (GameObject* obj : pending)
            ActivateTree(*obj);
    }
    return root;
}

GameObject* Context::Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildFromPrefab(prefab, parent, -1);
}

// On an active object outside a build, Awake and OnEnable run inside this call. The whole object
// is walked, but the flags keep components woken earlier from hearing the hooks again.
void Context::OnComponentAttached(Component& component) {
    components_.push_back(&component);
    if (component.updates_) updaters_.push_back(&component);
    if (suspend_ > 0) return;  // woken when the build ends
    ActivateTree(component.GetGameObject());
}

void Context::RefreshActivation(GameObject& object) {
    if (suspend_ > 0) return;
    if (object.ActiveInHierarchy()) {
        ActivateTree(object);
    } else {
        DeactivateTree(object, false);
    }
}

// Sends the hooks each component still owes, own components before children. It can be called
// repeatedly: awoken_ lets Awake run once, and enableSent_ pairs each OnEnable with one OnDisable.
// On an inactive object Awake is put off until it first becomes active.
void Context::ActivateTree(GameObject& object) {
    const bool active = object.ActiveInHierarchy();
    if (!active) {
        DeactivateTree(object, false);
        return;
    }
    // Snapshot: a hook may add components or children.
    const std::size_t count = object.components_.size();
    // Both bounds matter: count leaves out components added by a hook, whose attaching wakes them
    // itself, and size() guards against a list that became shorter.
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A hook may have switched the object off, in which case the components after it must not
        // be enabled.
        if (!object.ActiveInHierarchy()) break;
        // Awake does not depend on enabled_: a disabled component on an active object is awoken
        // but gets no OnEnable. The flag goes up before the call because Awake may lead back into
        // this walk.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.destroyRequested_ && !c.enableSent_ && object.ActiveInHierarchy()) {
            c.enableSent_ = true;
            c.OnEnable();
            if (!c.started_) startQueue_.push_back(&c);
        } else if (!c.enabled_ && c.enableSent_) {
            c.enableSent_ = false;
            c.OnDisable();
        }
    }
    // Copied because hooks may add or move children; one moved to another parent meanwhile is
    // skipped by the check below.
    const std::vector<Transform*> children = object.transform_.Children();
    for (Transform* child : children) {
        if (child->parent_ == &object.transform_) RefreshActivation(child->GetGameObject());
    }
}

// With destroying false this does nothing to an object that is still active. With true it goes
// through the entire subtree whatever its state, and adds OnDestroy for components whose Awake has
// run.
void Context::DeactivateTree(GameObject& object, bool destroying) {
    const bool active = !destroying && object.ActiveInHierarchy();
    if (active) return;
    const std::vector<Transform*> children = object.transform_.Children();
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableSent_) {
            c.enableSent_ = false;
            c.OnDisable();
        }
        // After OnDisable, so that a routine started in that hook is stopped too.
        routines_.StopOwnedBy(&c);
        if (destroying && c.awoken_ && !c.destroyedCalled_) {
            c.destroyedCalled_ = true;
            c.OnDestroy();
        }
    }
    for (Transform* child : children) {
        if (child->parent_ == &object.transform_) DeactivateTree(child->GetGameObject(), destroying);
    }
}

// Marks the whole subtree at once but queues just its top, since FlushDestroyed walks down from
// there. A child destroyed earlier in the frame may be queued as well; the flags and the set of
// dying objects keep it from being handled twice.
void Context::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyRequested_) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (Transform* child : o->transform_.Children())
            stack.push_back(&child->GetGameObject());
    }
    destroyQueue_.push_back(object);
    BumpActivationEpoch();  // pending destruction switches callbacks off
}

void Context::Destroy(Component* component) {
    if (component == nullptr || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    componentDestroyQueue_.push_back(component);
    BumpActivationEpoch();
}

// Climbs to the root because UnloadScenesExcept looks at scenes on roots, so passing a child keeps
// its whole tree.
void Context::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    GameObject* root = object;
    while (root->transform_.Parent() != nullptr)
        root = &root->transform_.Parent()->GetGameObject();
    root->scene_ = kPersistentScene;
    BumpActivationEpoch();
}

// A linear search in creation order; the first match wins. Objects of a staged scene that is not
// live yet are not found.
GameObject* Context::Find(std::string_view name) const {
    for (const auto& obj : objects_) {
        if (obj->Name() == name && IsSceneLive(obj->SceneHandle()) && obj->ActiveInHierarchy()) {
            return obj.get();
        }
    }
    return nullptr;
}

// Each pass runs the hooks first, then unlinks, then frees, so a hook can still reach the other
// objects of its pass. Requests made by hooks land in the emptied queues and are taken by the next
// pass.
void Context::FlushDestroyed() {
    // Destroy hooks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> roots;
        roots.swap(destroyQueue_);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);

        std::unordered_set<const GameObject*> dying;
        for (GameObject* root : roots) {
            DeactivateTree(*root, true);
            // The tree is walked after its hooks, so children they added under it are collected
            // too.
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                dying.insert(o);
                for (Transform* child : o->transform_.Children()) {
                    stack.push_back(&child->GetGameObject());
                }
            }
        }
        for (Component* c : comps) {
            if (dying.count(&c->GetGameObject()) != 0) continue;  // goes with its object
            if (c->enableSent_) {
                c->enableSent_ = false;
                c->OnDisable();
            }
            routines_.StopOwnedBy(c);
            if (c->awoken_ && !c->destroyedCalled_) {
                c->destroyedCalled_ = true;
                c->OnDestroy();
            }
        }
        // Unlink, then free everything in one pass.
        for (GameObject* root : roots) {
            Transform* parent = root->transform_.parent_;
            // Only a surviving parent needs its list mended; inside a dying tree the links go with
            // the objects.
            if (parent != nullptr && dying.count(&parent->GetGameObject()) == 0) {
                auto& siblings = parent->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), &root->transform_),
                               siblings.end());
                root->transform_.parent_ = nullptr;
            }
        }
        std::unordered_set<const Component*> dyingComps(comps.begin(), comps.end());
        auto isDyingComp = [&](const Component* c) {
            return dyingComps.count(c) != 0 || dying.count(&c->GetGameObject()) != 0;
        };
        // The raw lists must be purged before anything is freed, because isDyingComp reads each
        // component's owner.
        components_.erase(std::remove_if(components_.begin(), components_.end(), isDyingComp),
                          components_.end());
        updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), isDyingComp), updaters_.end());
        startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), isDyingComp),
                          startQueue_.end());
        // Components destroyed singly leave a living owner, so they are taken out of its list one
        // by one, which frees them.
        for (Component* c : comps) {
            GameObject& owner = c->GetGameObject();
            if (dying.count(&owner) != 0) continue;
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
                       list.end());
            owner.RefreshHearers();
        }
        BumpActivationEpoch();
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](const auto& o) { return dying.count(o.get()) != 0; }),
                       objects_.end());
    }
}

// ----------------------------------------------------------------- scenes

void Context::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its entry, so an index occurs at most once and the
    // lookups elsewhere need not choose between two.
    for (auto& [index, entry] : registry_) {
        if (index == buildIndex) {
            entry = SceneEntry{std::move(name), std::move(builder)};
            return;
        }
    }
    registry_.emplace_back(buildIndex, SceneEntry{std::move(name), std::move(builder)});
}

bool Context::HasScene(int buildIndex) const {
    return std::any_of(registry_.begin(), registry_.end(),
                       [&](const auto& e) { return e.first == buildIndex; });
}

void Context::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene {0} is not in the build", buildIndex);
        return;
    }
    // Just noted here; the switch happens in the Flush stage, and of several requests in a frame
    // the last one counts. A negative value means none is waiting.
    pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> Context::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    if (!HasScene(buildIndex)) {
        Log::Error("Scene {0} is not in the build", buildIndex);
        return op;  // never completes, like a load that cannot start
    }
    // There is one slot: a newer request takes it, and the operation that was waiting there never
    // completes.
    pendingAsync_ = op;
    return op;
}

int Context::ActiveSceneBuildIndex() const {
    const SceneInfo* s = FindScene(activeScene_);
    return s != nullptr ? s->buildIndex : -1;
}

const SceneInfo* Context::FindScene(int handle) const {
    for (const auto& s : scenes_) {
        if (s.handle == handle) return &s;
    }
    return nullptr;
}

bool Context::IsSceneLive(int handle) const {
    // Asked for every object every frame: a flat table by handle, kept by SetSceneLive.
    if (handle < 0 || static_cast<std::size_t>(handle) >= sceneLive_.size()) return false;
    return sceneLive_[static_cast<std::size_t>(handle)] != 0;
}

// Must follow every change to the scene list or to a live flag, or IsSceneLive answers from old
// data. Handles only count up, so the table is as long as the next handle: with 4 next and scenes
// 0 and 3 live it reads 1, 0, 0, 1.
void Context::SyncSceneLive() {
    BumpActivationEpoch();
    sceneLive_.assign(static_cast<std::size_t>(nextSceneHandle_), 0);
    for (const auto& s : scenes_) {
        if (s.handle >= 0 && static_cast<std::size_t>(s.handle) < sceneLive_.size() && s.live) {
            sceneLive_[static_cast<std::size_t>(s.handle)] = 1;
        }
    }
}

int Context::CreateScene(int buildIndex, bool live) {
    std::string name = "Untitled";
    for (const auto& [index, entry] : registry_) {
        if (index == buildIndex) name = entry.name;
    }
    const int handle = nextSceneHandle_++;
    scenes_.push_back(SceneInfo{handle, buildIndex, std::move(name), live});
    SyncSceneLive();
    return handle;
}

// The scene starts out not live and is made the active one, so that parentless objects from the
// builder land in it. Made live, it wakes them in the order they were queued; staged, it stays
// dormant and the former active scene is restored.
int Context::BuildScene(int buildIndex, bool live) {
    const SceneBuilder* builder = nullptr;
    for (const auto& [index, entry] : registry_) {
        if (index == buildIndex) builder = &entry.builder;
    }
    const int handle = CreateScene(buildIndex, false);
    const int previousActive = activeScene_;
    activeScene_ = handle;
    ++suspend_;
    if (builder != nullptr && *builder) (*builder)(*this);
    --suspend_;
    std::vector<GameObject*> pending;
    // Taken in both cases. A staged scene drops the list, since FlushSceneLoads later wakes it
    // from its roots.
    pending.swap(pendingActivation_);
    if (live) {
        for (auto& s : scenes_) {
            if (s.handle == handle) s.live = true;
        }
        // The table is brought up to date before waking, so that an Awake calling Find can see the
        // new scene.
        SyncSceneLive();
        for (GameObject* obj : pending)
            ActivateTree(*obj);
    } else {
        activeScene_ = previousActive;
    }
    return handle;
}

// Passing -1 keeps just the persistent objects and the templates. Destroy only queues, so the loop
// over objects_ is not disturbed.
void Context::UnloadScenesExcept(int keepHandle) {
    for (const auto& obj : objects_) {
        if (obj->transform_.Parent() != nullptr) continue;
        const int scene = obj->scene_;
        if (scene == kPersistentScene || scene == keepHandle || scene == kTemplateScene) continue;
        Destroy(obj.get());
    }
    // Flushed before the scene entries go, so OnDestroy hooks still find their scene listed.
    FlushDestroyed();
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](const SceneInfo& s) {
                                     return s.handle != kPersistentScene && s.handle != keepHandle;
                                 }),
                  scenes_.end());
    SyncSceneLive();
    activeScene_ = keepHandle;
}

// An immediate load unloads first and then builds. A background load builds dormant beside the
// running scene, rests at 0.9 until activation is allowed, and then swaps; if it is allowed
// already, both happen in one flush.
void Context::FlushSceneLoads() {
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        // Cleared before building, so that a LoadScene called from the new scene's Awake is kept
        // for the next frame.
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
    // Builds once: while activation is withheld, later flushes find the handle set and go on to
    // the check below.
    if (op.stagedScene_ < 0) {
        op.stagedScene_ = BuildScene(op.buildIndex_, false);
        op.progress_ = 0.9f;
    }
    if (!op.allowActivation_) return;
    const int staged = op.stagedScene_;
    // The old scenes' OnDestroy hooks run before the staged scene's first Awake.
    UnloadScenesExcept(staged);
    for (auto& s : scenes_) {
        if (s.handle == staged) s.live = true;
    }
    SyncSceneLive();
    activeScene_ = staged;
    // Collected first, because waking a root may create objects and so grow objects_ during the
    // walk.
    std::vector<GameObject*> roots;
    for (const auto& obj : objects_) {
        if (obj->transform_.Parent() == nullptr && obj->scene_ == staged) roots.push_back(obj.get());
    }
    for (GameObject* root : roots)
        ActivateTree(*root);
    op.progress_ = 1.0f;
    // Reported after the hooks, so whoever waits on the operation finds the scene awake.
    op.done_ = true;
    pendingAsync_.reset();
}

}  // namespace Engine
