#pragma once
// Scenes by build index. A scene is built by a registered builder function; loading
// replaces the loaded scenes but keeps objects marked to survive scene loads.
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Context;

/// Fills a freshly created, still dormant scene with its objects.
using SceneBuilder = std::function<void(Context& context)>;

/// Progress of a background scene load.
class AsyncOperation {
public:
    /// 0 when requested, 0.9 when the scene is ready and waiting for activation,
    /// 1 once it has taken over.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    /// While false, a ready scene waits; setting it lets the scene take over at the
    /// end of the frame.
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int BuildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    int buildIndex_ = -1;
    int stagedScene_ = -1;
};

struct SceneInfo {
    int Handle = -1;
    int BuildIndex = -1;
    std::string Name;
    bool Live = false;  // loaded and running; a staged scene is not live yet
};

}  // namespace Engine
