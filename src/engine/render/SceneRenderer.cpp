#include "engine/render/SceneRenderer.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Context.h"

namespace Engine {

void SceneRenderer::Tick(Context& context) {
    Platform& platform = context.GetPlatform();
    // An empty list when the back end shows nothing this frame.
    BuildDrawList(context, platform.CanvasSize(), list_);
    list_.SetAssetRoot(context.GetResources().AssetRoot());
    // A background load builds its scene in one go; what that build asked for is
    // what the scene will draw.
    const int staged = context.StagedSceneBuildIndex();
    if (staged != upcomingScene_) {
        upcoming_.clear();
        if (staged >= 0) TakeSpriteFilesAsked(context, upcoming_);
        upcomingScene_ = staged;
    }
    asked_.clear();
    TakeSpriteFilesAsked(context, asked_);
    list_.SetUpcoming(upcoming_, upcomingScene_);
    list_.SetAsked(asked_);
    platform.Present(list_);
}

SceneRenderer& Rendering(Context& context) {
    if (auto* renderer = dynamic_cast<SceneRenderer*>(context.GetSystem(FrameStage::Render)))
        return *renderer;
    if (context.GetSystem(FrameStage::Render) != nullptr) {
        Log::Error("The Render stage held another frame system; the scene renderer replaces it");
    }
    auto owned = std::make_unique<SceneRenderer>();
    SceneRenderer& renderer = *owned;
    context.SetSystem(FrameStage::Render, std::move(owned));
    return renderer;
}

}  // namespace Engine
