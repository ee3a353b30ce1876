#pragma once
// The context owns one running game: its objects, scenes, time, routines, tweens,
// input, prefs and resources, and it owns the frame. Tests make a fresh context
// per case; the app makes one for its lifetime.
//
// The frame, in this order and nowhere else (RunFrame):
//   1. Input       the platform is polled; named inputs are updated
//   2. Update      Start of newly enabled components, then Update of every active one
//   3. Routines    routines whose wait is over are resumed
//   4. Physics     fixed steps for the scaled time accumulated, with contact callbacks
//   5. Animation   animators advance and raise their events
//   6. Tweens      tweens advance; completed ones run their on-complete
//   7. Flush       deferred destruction, pending scene loads, prefs commit
//   8. Render      the platform draws; nothing changes the scene here
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace Engine {

class Platform;

class Context {
public:
    explicit Context(Platform& platform);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// The context of the running game: the most recently created one that is alive.
    /// Game-side lookups (manager instances) use it; engine code passes contexts.
    static Context* Current();

    Platform& GetPlatform() const { return platform_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    Prefs& GetPrefs() { return prefs_; }
    Resources& GetResources() { return resources_; }
    RoutineRunner& Routines() { return routines_; }

    /// Runs one whole frame.
    void RunFrame();
    /// Runs `frames` frames, or until the platform asks to quit.
    void RunFrames(int frames);

    // ----- objects
    /// A new active root object in the active scene (or a child of `parent`).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Builds a copy of the template. The copy wakes up before this returns when it
    /// is active in a live scene.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    /// Instantiates the template that `templateComponent` belongs to and returns the
    /// same component of the copy.
    template <typename T>
    T* Instantiate(const T* templateComponent, Transform* parent = nullptr);
    /// Destroys the object and its children at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Moves a root object (or the root of `object`) into the scene that survives loads.
    void DontDestroyOnLoad(GameObject* object);

    /// First component of type T on an object of a live scene, in creation order.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// First active object of that name.
    GameObject* Find(std::string_view name) const;
    /// Every live object, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // ----- scenes
    SceneManager& Scenes() { return sceneManager_; }
    const SceneManager& Scenes() const { return sceneManager_; }
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
        sceneManager_.RegisterScene(buildIndex, std::move(name), std::move(builder));
    }
    bool HasScene(int buildIndex) const { return sceneManager_.HasScene(buildIndex); }
    /// Replaces the loaded scenes with scene `buildIndex` at the end of this frame.
    void LoadScene(int buildIndex) { sceneManager_.LoadScene(buildIndex); }
    /// Builds the scene in the background; it takes over once allowed (see AsyncOperation).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return sceneManager_.LoadSceneAsync(buildIndex);
    }
    /// Build index of the active scene; -1 when none is loaded.
    int ActiveSceneBuildIndex() const { return sceneManager_.ActiveSceneBuildIndex(); }
    int StagedSceneBuildIndex() const { return sceneManager_.StagedSceneBuildIndex(); }
    const SceneInfo* FindScene(int handle) const { return sceneManager_.FindScene(handle); }
    static constexpr int kPersistentScene = 0;
    static constexpr int kTemplateScene = -2;  // dormant template copies live here

    // ----- frame systems
    void SetSystem(FrameStage stage, std::unique_ptr<FrameSystem> system);
    FrameSystem* GetSystem(FrameStage stage) const;
    /// Called at the start of each stage; for tests that pin the frame order.
    void SetStageObserver(std::function<void(FrameStage)> observer);

    // ----- per-context state of engine modules
    /// State an engine module keeps per context (the sprite cache, for one), made
    /// on first use and destroyed with the context, after every object.
    template <typename T>
    T& Extension();

    // ----- engine internals used by components and objects
    void OnComponentAttached(Component& component);
    void RefreshActivation(GameObject& object);
    bool LifecycleSuspended() const { return suspend_ > 0; }
    bool IsSceneLive(int handle) const { return sceneManager_.IsSceneLive(handle); }
    bool ShuttingDown() const { return shuttingDown_; }
    /// Changes whenever something that switches callbacks on or off may have changed:
    /// activity, parents, scenes, enabled flags, simulation, destruction requests.
    unsigned ActivationEpoch() const { return activationEpoch_; }
    void BumpActivationEpoch() { ++activationEpoch_; }
    /// Changes whenever a component that hears collisions is added anywhere, so that
    /// answers to WantsCollisionStays can be asked again.
    unsigned CollisionHearerEpoch() const { return collisionHearerEpoch_; }

private:
    friend class Prefab;
    friend class GameObject;  // reads the activation epoch in place
    friend class SceneManager;
    GameObject* NewObject(std::string name, Transform* parent, int scene);
    GameObject* BuildFromPrefab(const Prefab& prefab, Transform* parent, int scene);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object, bool destroying);
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();
    void Stage(FrameStage stage);
    void DestroyEverything();

    Platform& platform_;
    Context* previousCurrent_ = nullptr;
    Time time_;
    Input input_;
    Prefs prefs_;
    Resources resources_;
    RoutineRunner routines_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> updaters_;    // those with an Update, creation order
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> pendingActivation_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    bool destroyedSomething_ = false;
    int suspend_ = 0;
    bool shuttingDown_ = false;

    unsigned activationEpoch_ = 1;
    unsigned collisionHearerEpoch_ = 1;
    SceneManager sceneManager_;

    std::array<std::unique_ptr<FrameSystem>, kFrameStageCount> systems_;
    std::function<void(FrameStage)> stageObserver_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
};

template <typename T>
T& Context::Extension() {
    for (auto& [type, state] : extensions_) {
        if (type == std::type_index(typeid(T))) return *static_cast<T*>(state.get());
    }
    auto state = std::make_shared<T>();
    T& ref = *state;
    extensions_.emplace_back(std::type_index(typeid(T)), std::move(state));
    return ref;
}

template <typename T>
T* Context::Instantiate(const T* templateComponent, Transform* parent) {
    if (templateComponent == nullptr) return nullptr;
    const GameObject& source = templateComponent->GetGameObject();
    if (source.SourcePrefab() == nullptr) return nullptr;
    GameObject* copy = Instantiate(*source.SourcePrefab(), parent);
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
}

template <typename T>
T* Context::FindObjectOfType(bool includeInactive) const {
    for (const auto& obj : objects_) {
        if (!IsSceneLive(obj->SceneHandle())) continue;
        if (!includeInactive && !obj->ActiveInHierarchy()) continue;
        if (T* t = obj->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Context::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& obj : objects_) {
        if (!IsSceneLive(obj->SceneHandle())) continue;
        if (!includeInactive && !obj->ActiveInHierarchy()) continue;
        obj->GetComponents(out);
    }
    return out;
}

}  // namespace Engine
