#pragma once
// The real title scene in the headless back end: start-up, clicks on controls by
// their place on the screen, and a restart of the program on the same save folder.
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/CreditManager.h"
#include "game/GameHarness.h"
#include "title/TitleCharaSelectUI.h"
#include "title/TitleElements.h"
#include "title/TitleManager.h"
#include "title/TitleOptionUI.h"
#include "title/TitleStampUI.h"
#include "title/TitleUI.h"

namespace GameTest {

struct TitleHarness : GameHarness {
    TitleHarness() : GameHarness(7, false) {
        context->LoadScene(Content::kTitleScene);
        Frames(1);
    }

    /// A new run of the program on the same save folder, back at the title.
    void Restart() {
        context.reset();
        context = std::make_unique<Engine::Context>(platform);
        context->GetResources().SetAssetRoot(AssetDir());
        context->GetPrefs().Open(saveDir);
        Content::RegisterGame(*context);
        context->LoadScene(Content::kTitleScene);
        Frames(1);
    }

    TitleManager& Title() { return *TitleManager::Instance(); }
    TitleUI& Menu() { return *Title().TitleUI; }
    TitleCharaSelectUI& Select() { return *Title().TitleCharaSelectUI; }
    TitleOptionUI& Options() { return *Title().TitleOptionUI; }
    TitleStampUI& Stamps() { return *Title().TitleStampUI; }
    EnumTitleState State() { return Title().NowState; }

    Engine::GameObject* Selected() {
        Engine::EventSystem* events = Engine::Events(Ctx());
        return events != nullptr ? events->CurrentSelected() : nullptr;
    }
    bool IsSelected(const Engine::Component* c) { return c != nullptr && Selected() == &c->GetGameObject(); }

    bool WaitForState(EnumTitleState state, int limit = 600) {
        return RunUntil([&] { return TitleManager::Instance() != nullptr && State() == state; }, limit);
    }
    /// Runs until the title takes input on its menu.
    bool WaitForMenu() { return WaitForState(EnumTitleState::Title); }

    /// A mouse click (press and release) on the middle of a control.
    void Click(const Engine::Component& control) {
        auto* rect = control.GetGameObject().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        Engine::Canvas* canvas = rect->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        const Engine::Rect r = rect->CanvasRect();
        Script().SetMousePosition(canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
        Frames(1);
        Script().HoldMouse(0);
        Frames(1);
        Script().ReleaseMouse(0);
        Frames(1);
    }
    /// A finger on the middle of a control, lifted in the next frame.
    void Touch(const Engine::Component& control) {
        auto* rect = control.GetGameObject().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const Engine::Rect r = rect->CanvasRect();
        const Engine::Vector2 at =
            rect->GetCanvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Script().TouchDown(1, at);
        Frames(1);
        Script().TouchUp(1);
        Frames(1);
    }

    /// Through the loading scene into `scene`: waits for the prompt, presses a key.
    bool PassLoading(int scene) {
        if (!RunUntil([&] { return Ctx().ActiveSceneBuildIndex() == LoadingManager::kLoadingScene; }, 10)) {
            ADD_FAILURE() << "no loading scene, in " << Ctx().ActiveSceneBuildIndex();
            return false;
        }
        if (!RunUntil(
                [&] {
                    auto* loading = Ctx().FindObjectOfType<LoadingManager>();
                    // The prompt counts once the bar is full (it is built visible, hidden at start).
                    return loading != nullptr && loading->ProgressBar->FillAmount() >= 1.0f &&
                           loading->AfterLoadingObject->ActiveSelf();
                },
                300))
            return false;
        Press(Engine::Key::Space);
        const bool ok = RunUntil([&] { return Ctx().ActiveSceneBuildIndex() == scene; }, 30);
        if (!ok) ADD_FAILURE() << "in scene " << Ctx().ActiveSceneBuildIndex() << " not " << scene;
        return ok;
    }

    /// Opens the character select from the menu by the keys and waits out its opening.
    bool OpenCharaSelect() {
        if (!WaitForMenu()) return false;
        Title().SelectButton(EnumTitleState::Title, 0);
        Press(Engine::Key::Enter);
        return WaitForState(EnumTitleState::CharaSelect);
    }
    bool OpenOptions() {
        if (!WaitForMenu()) return false;
        Click(*Menu().ButtonList[1]);
        return WaitForState(EnumTitleState::Option);
    }
};

}  // namespace GameTest
