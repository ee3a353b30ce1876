// The loading scene (build index 1), and the list of every scene of the game.
#include "content/Content.h"

#include <filesystem>
#include <string>

#include "content/Kit.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/CameraUtil.h"
#include "flow/LoadingManager.h"

namespace Tovarin::Nestfall::Content {
using Engine::GameObject;

void BuildLoadingScene(Engine::Context& ctx) {
    Engine::Canvas* canvas = SceneCanvas(ctx, {0.1f, 0.07f, 0.05f, 1});
    Engine::Transform* root = &canvas->GetTransform();
    GameObject* obj = ctx.CreateGameObject("LoadingManager");
    auto* loading = obj->AddComponent<LoadingManager>();
    UiImage(ctx, "Logo", root, {0.5f, 0.5f}, {0, 170}, {760, 300}, "sprites/ui/Logo.png");
    UiImage(ctx, "BarBack", root, {0.5f, 0.5f}, {0, -120}, {900, 56}, "sprites/ui/LoadingBar.png");
    loading->ProgressBar = UiImage(ctx, "ProgressBar", root, {0.5f, 0.5f}, {0, -120}, {880, 40},
                                   "sprites/ui/LoadingBarFill.png");
    // The fill image keeps its full 880 width and is revealed from one end by the fill amount, so
    // progress never changes its size. It starts at 0, an empty bar.
    loading->ProgressBar->Fill = Engine::ImageFill::Horizontal;
    loading->ProgressBar->SetFillAmount(0.0f);
    // The slider is the bar's leading knob: it runs a little ahead of the fill.
    Engine::RectTransform& sliderRect =
        UiRect(ctx, "ProgressSlider", root, {0.5f, 0.5f}, {0, -120}, {860, 40});
    loading->ProgressSlider = sliderRect.GetGameObject().AddComponent<Engine::Slider>();
    // The slider only shows progress; the player must not be able to drag it.
    loading->ProgressSlider->SetInteractable(false);
    Engine::Image* knob = UiImage(ctx, "Handle", &sliderRect.GetTransform(), {0, 0.5f}, {0, 0}, {64, 64},
                                  "sprites/ui/SliderHandle.png");
    // Decoration like the slider itself, so it takes no pointer input.
    knob->RaycastTarget = false;
    loading->ProgressSlider->SetHandleRect(&knob->GetRectTransform());
    // The starting value is set without raising the slider's change event, since nothing has been
    // loaded yet.
    loading->ProgressSlider->SetValueWithoutNotify(0.0f);
    loading->TextBox = UiText(ctx, "TextBox", root, {0.5f, 0.5f}, {0, -230}, {400, 60}, "0%", 40, kCream);
    loading->AfterLoadingObject =
        &UiText(ctx, "AfterLoading", root, {0.5f, 0.5f}, {0, -330}, {1200, 70}, "Press any key", 50, kCream)
             ->GetGameObject();
    loading->AfterLoadingObject->SetActive(false);  // never beside a bar that is not full
}

// Works in two layers: the shipped bindings are loaded first, then the player's file is laid over
// them. The order matters, because the second call overrides what the first has put in place. An
// empty configFolder stops after the first layer.
static void LoadBindings(Engine::Context& ctx, const std::string& configFolder) {
    std::string bindings;
    // When the shipped file cannot be read, the load is skipped and the player's own file is still
    // tried.
    if (ctx.GetResources().ReadText("input/bindings.json", bindings))
        ctx.GetInput().LoadBindings(bindings, "input/bindings.json");
    if (configFolder.empty()) return;
    const std::string path = (std::filesystem::path(configFolder) / "bindings.json").string();
    std::string text;
    std::string reason;
    switch (Engine::ReadWholeFile(path, text, reason, std::size_t{16} << 20)) {
        case Engine::FileRead::Missing: return;  // the usual case: no bindings of the player's own
        case Engine::FileRead::Failed:
            Engine::Log::Warning("Cannot read {0} ({1}); playing with the shipped bindings", path, reason);
            return;
        case Engine::FileRead::Ok: break;
    }
    // Reached only after a complete read: both other results have returned, so a partial text is
    // never applied.
    ctx.GetInput().OverrideBindings(text, path);
}

// Scenes are registered as builder functions under their index, not built here. Templates are
// registered as well because builders ask for them by path: the gallery, for one, loads its cut
// scenes from "HCutScene/" and stores a null entry for each template it cannot find.
void RegisterGame(Engine::Context& ctx, const std::string& configFolder) {
    LoadBindings(ctx, configFolder);
    RegisterTemplates(ctx);
    ctx.RegisterScene(kTitleScene, "Title", BuildTitleScene);
    ctx.RegisterScene(kLoadingScene, "Loading", BuildLoadingScene);
    ctx.RegisterScene(kGameScene, "Game", BuildGameScene);
    ctx.RegisterScene(kGalleryScene, "Gallery", BuildGalleryScene);
    ctx.RegisterScene(kCreditScene, "Credits", BuildCreditScene);
}

}  // namespace Tovarin::Nestfall::Content
