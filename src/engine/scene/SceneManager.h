#pragma once
// The scenes of one context: the registry of scene builders by build index, the
// loaded scenes, and the loads (immediate or in the background) that run at the
// end of a frame. The context owns one and forwards its scene calls to it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine {

class Context;

class SceneManager {
public:
    explicit SceneManager(Context& context);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const;
    /// Replaces the loaded scenes with scene `buildIndex` at the end of this frame.
    void LoadScene(int buildIndex);
    /// Builds the scene in the background; it takes over once allowed (see AsyncOperation).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Build index of the active scene; -1 when none is loaded.
    int ActiveSceneBuildIndex() const;
    /// Build index of a scene built in the background and waiting to take over; -1
    /// when none waits.
    int StagedSceneBuildIndex() const;
    const SceneInfo* FindScene(int handle) const;
    bool IsSceneLive(int handle) const;

private:
    friend class Context;
    /// The active scene's handle; an untitled live scene is made when none is loaded.
    int EnsureActiveScene();
    /// Runs the pending loads; the context calls it in the Flush stage.
    void FlushSceneLoads();
    void SyncSceneLive();
    int CreateScene(int buildIndex, bool live);
    int BuildScene(int buildIndex, bool live);
    void UnloadScenesExcept(int keepHandle);

    Context& context_;
    struct SceneEntry {
        std::string Name;
        SceneBuilder Builder;
    };
    std::vector<std::pair<int, SceneEntry>> registry_;
    std::vector<SceneInfo> scenes_;
    std::vector<char> sceneLive_;  // by scene handle
    int nextSceneHandle_ = 1;
    int activeScene_ = -1;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
};

}  // namespace Engine
