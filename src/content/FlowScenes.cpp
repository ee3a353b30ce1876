// The loading scene (build index 1) and the title scene (build index 0).
#include "content/Content.h"

#include <string>

#include "content/Kit.h"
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
#include "title/StartScreen.h"

namespace Tovarin::Nestfall::Content {
using Engine::GameObject;

namespace {

constexpr Engine::Color kCream{1.0f, 0.97f, 0.9f, 1.0f};

Engine::Canvas* SceneCanvas(Engine::Context& ctx, Engine::Color clear) {
    GameObject* cam = ctx.CreateGameObject("Main Camera");
    Engine::CameraDef def;
    def.ClearColor = clear;
    auto* camera = cam->AddComponent<Engine::Camera>(def);
    cam->AddComponent<CameraUtil>();
    GameObject* canvasObj = ctx.CreateGameObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Engine::Canvas>();
    canvas->SetCamera(camera);
    ctx.CreateGameObject("EventSystem")->AddComponent<Engine::EventSystem>();
    return canvas;
}

}  // namespace

void BuildLoadingScene(Engine::Context& ctx) {
    Engine::Canvas* canvas = SceneCanvas(ctx, {0.1f, 0.07f, 0.05f, 1});
    Engine::Transform* root = &canvas->GetTransform();
    GameObject* obj = ctx.CreateGameObject("LoadingManager");
    auto* loading = obj->AddComponent<LoadingManager>();
    UiImage(ctx, "Logo", root, {0.5f, 0.5f}, {0, 170}, {760, 300}, "sprites/ui/Logo.png");
    UiImage(ctx, "BarBack", root, {0.5f, 0.5f}, {0, -120}, {900, 56}, "sprites/ui/LoadingBar.png");
    loading->ProgressBar = UiImage(ctx, "ProgressBar", root, {0.5f, 0.5f}, {0, -120}, {880, 40},
                                   "sprites/ui/LoadingBarFill.png");
    loading->ProgressBar->Fill = Engine::ImageFill::Horizontal;
    loading->ProgressBar->SetFillAmount(0.0f);
    Engine::RectTransform& sliderRect =
        UiRect(ctx, "ProgressSlider", root, {0.5f, 0.5f}, {0, -170}, {880, 10});
    loading->ProgressSlider = sliderRect.GetGameObject().AddComponent<Engine::Slider>();
    loading->ProgressSlider->SetInteractable(false);
    Engine::Image* sliderFill = UiImage(ctx, "Fill", &sliderRect.GetTransform(), {0, 0}, {0, 0}, {0, 0}, "",
                                        {1.0f, 0.84f, 0.35f, 0.6f});
    loading->ProgressSlider->SetFillRect(&sliderFill->GetRectTransform());
    loading->ProgressSlider->SetValueWithoutNotify(0.0f);
    loading->TextBox = UiText(ctx, "TextBox", root, {0.5f, 0.5f}, {0, -230}, {400, 60}, "0%", 40, kCream);
    loading->AfterLoadingObject =
        &UiText(ctx, "AfterLoading", root, {0.5f, 0.5f}, {0, -330}, {1200, 70}, "Press any key", 50, kCream)
             ->GetGameObject();
}

}  // namespace Tovarin::Nestfall::Content

namespace Tovarin::Nestfall::Content {

void BuildTitleScene(Engine::Context& ctx) {
    Engine::Canvas* canvas = SceneCanvas(ctx, {0.12f, 0.08f, 0.06f, 1});
    Engine::Transform* root = &canvas->GetTransform();
    UiImage(ctx, "Background", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, "sprites/field/Background.png");
    UiImage(ctx, "Logo", root, {0.5f, 0.5f}, {0, 150}, {1000, 400}, "sprites/ui/Logo.png");
    UiText(ctx, "Prompt", root, {0.5f, 0.5f}, {0, -240}, {1200, 80}, "Press any key to play", 56, kCream);
    ctx.CreateGameObject("StartScreen")->AddComponent<StartScreen>();
}

void RegisterGame(Engine::Context& ctx) {
    std::string bindings;
    if (ctx.GetResources().ReadText("input/bindings.json", bindings)) ctx.GetInput().LoadBindings(bindings);
    RegisterTemplates(ctx);
    ctx.RegisterScene(kTitleScene, "Title", BuildTitleScene);
    ctx.RegisterScene(kLoadingScene, "Loading", BuildLoadingScene);
    ctx.RegisterScene(kGameScene, "Game", BuildGameScene);
}

}  // namespace Tovarin::Nestfall::Content
