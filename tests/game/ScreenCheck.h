/*
 * Compares, for one frame, what a scene's manager says is going on with what its panels show. A
 * caller builds one checker on a context and calls Broken() after a frame; the active scene's
 * index picks one check, which reads the managers afresh. Each check first compares the manager's
 * state with the open panels, then hands the part that has the keys to CursorIn, which tests where
 * the selection sits and whether it can be seen. Broken rules gather as text in a shared list, so
 * one frame may yield several.
 */
#pragma once
// What must hold on every screen at every frame, whatever the player did: at most
// one modal panel open, the state agreeing with what is shown, and, while a state
// takes keys, the cursor on a shown control of that screen. Used by the input
// fuzzer and by the tests of single moments.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/CreditManager.h"
#include "gallery/ElementOmake.h"
#include "gallery/OmakeManager.h"
#include "gallery/OmakePopupCG.h"
#include "gallery/OmakePopupHCutScene.h"
#include "gallery/OmakeUI.h"
#include "game/GameManager.h"
#include "title/TitleCharaSelectUI.h"
#include "title/TitleElements.h"
#include "title/TitleManager.h"
#include "title/TitleOptionUI.h"
#include "title/TitleUI.h"
#include "ui/GameOverUI.h"
#include "ui/MenuUI.h"
#include "ui/UIManager.h"

namespace GameTest {

using namespace Tovarin::Nestfall;

// Keeps a reference to the context, which must outlive the checker. No manager or panel is
// remembered between calls, so one checker serves across scene changes.
class ScreenCheck {
public:
    explicit ScreenCheck(Engine::Context& ctx) : ctx_(ctx) {}

    /// The rules broken in this frame, each in words; empty when all hold.
    std::vector<std::string> Broken() {
        // Cleared first so that a call reports its own frame and not earlier ones. The list is
        // returned by value, so a caller's copy survives the next call.
        broken_.clear();
        switch (ctx_.ActiveSceneBuildIndex()) {
            case 0: Title(); break;
            case 2: Game(); break;
            case 3: Gallery(); break;
            case 4: Credits(); break;
            // Index 1 and anything outside 0 to 4 have no rules here, so the result is empty.
            default: break;
        }
        return broken_;
    }

    /// A control is shown when it and its parents are active, nothing above it fades
    /// it out and its middle lies on the canvas.
    static bool Shown(const Engine::GameObject* obj, bool mayScrollAway = false) {
        if (obj == nullptr || !obj->ActiveInHierarchy()) return false;
        // The null test above must come first, since this dereferences the object. An alpha of
        // 0.005 counts as hidden, 0.01 as shown.
        if (Engine::CanvasGroup::AlphaAt(*obj) < 0.01f) return false;
        // Only the position test is waived: an inactive or faded control has already been turned
        // down.
        if (mayScrollAway) return true;
        auto* rect = obj->GetComponent<Engine::RectTransform>();
        Engine::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
        // Without a rect or a canvas there is no position to judge, so being active and not faded
        // is enough.
        if (canvas == nullptr) return true;
        const Engine::Rect r = rect->CanvasRect();
        // Canvas coordinates have their origin in the middle. With a reference of 1920 by 1080,
        // half is (960, 540): a control at x 900 and 100 wide has its middle at 950 and passes,
        // one at x 920 has it at 970 and fails. The edges themselves count as on the canvas.
        const Engine::Vector2 half = canvas->ReferenceResolution() * 0.5f;
        const float cx = r.x + r.width * 0.5f;
        const float cy = r.y + r.height * 0.5f;
        return cx >= -half.x && cx <= half.x && cy >= -half.y && cy <= half.y;
    }

private:
    void Break(std::string what) { broken_.push_back(std::move(what)); }

    // Null means either no event system or nothing selected; CursorIn treats both alike.
    Engine::GameObject* Selected() {
        Engine::EventSystem* events = Engine::Events(ctx_);
        return events != nullptr ? events->CurrentSelected() : nullptr;
    }
    static std::string NameOf(const Engine::GameObject* obj) {
        return obj != nullptr ? obj->Name() : "nothing";
    }

    // Climbs from the object itself through its parents, so a panel counts as inside itself. A
    // null panel contains nothing, which lets callers pass optional panels unchecked.
    static bool Inside(const Engine::GameObject* obj, const Engine::GameObject* panel) {
        if (obj == nullptr || panel == nullptr) return false;
        for (const Engine::Transform* t = &obj->GetTransform(); t != nullptr; t = t->Parent()) {
            if (t == &panel->GetTransform()) return true;
        }
        return false;
    }

    // The cursor is on a shown control of `panel`, the part of the screen that has
    // the keys. A pointer press selects what it presses, as the standard UI does, so
    // any control of the panel will do; one behind or beside it will not.
    void CursorIn(const std::string& where, std::vector<const Engine::GameObject*> panels,
                  bool mayBeEmpty = false, const Engine::GameObject* except = nullptr) {
        Engine::GameObject* selected = Selected();
        if (selected == nullptr) {
            if (!mayBeEmpty) Break(where + ": nothing has the cursor, so Enter does nothing");
            return;
        }
        // One matching panel is enough. If every panel in the list is null, any selection is
        // reported as outside.
        const bool inPanel = std::any_of(panels.begin(), panels.end(),
                                         [&](const Engine::GameObject* p) { return Inside(selected, p); });
        // The exception wins over the panels; when it is null it excludes nothing. Visibility is
        // tested only for a cursor in the right place, so a call adds at most one message.
        if (!inPanel || Inside(selected, except)) {
            Break(where + ": the cursor is on " + NameOf(selected) + ", outside the part that has the keys");
        } else if (!Shown(selected, Inside(selected, scrolling_))) {
            Break(where + ": the cursor is on " + NameOf(selected) + ", which is hidden or off screen");
        }
    }

    void Title() {
        TitleManager* t = TitleManager::Instance();
        // Until the manager and all three screens are there, nothing can be compared and the frame
        // passes.
        if (t == nullptr || t->TitleUI == nullptr || t->TitleCharaSelectUI == nullptr ||
            t->TitleOptionUI == nullptr)
            return;
        TitleCharaSelectUI& select = *t->TitleCharaSelectUI;
        TitleOptionUI& options = *t->TitleOptionUI;
        const bool selectOpen = select.GetGameObject().ActiveSelf();
        const bool optionsOpen = options.GetGameObject().ActiveSelf();
        if (selectOpen && optionsOpen)
            Break("title: the character select and the options screen are both open");
        switch (t->NowState) {
            case EnumTitleState::Title:
                if (selectOpen || optionsOpen) Break("title: the menu takes the keys under another screen");
                CursorIn("title menu", {t->TitleUI->Buttons});
                break;
            case EnumTitleState::CharaSelect:
                if (!selectOpen) Break("title: state CharaSelect with the character select closed");
                CursorIn("character select", {&select.GetGameObject()});
                break;
            // The row is tested for being active and not faded, but not for its position on the
            // canvas.
            case EnumTitleState::CharaSelectClothes:
                if (!selectOpen || !Shown(select.InnerViewClothes, true))
                    Break("title: the outfit row takes the keys but is not shown");
                CursorIn("outfit row", {&select.GetGameObject()});
                break;
            case EnumTitleState::Option: {
                if (!optionsOpen) Break("title: state Option with the options screen closed");
                using C = TitleOptionUI::EnumTitleOptionUIControl;
                const C now = options.NowControl();
                const bool popup = options.ConfirmObject != nullptr && options.ConfirmObject->ActiveSelf();
                const bool onPopup = now == C::ConfirmYes || now == C::ConfirmNo;
                // Must agree both ways: a popup open with the cursor on a slider breaks the rule,
                // and so does a cursor on ConfirmYes with the popup closed.
                if (popup != onPopup)
                    Break("options: the popup shows but the cursor is not in it, or the reverse");
                // On a slider an empty selection is accepted. A selection that does exist must
                // still lie in the options screen.
                const bool onSlider = now == C::BGM || now == C::SE || now == C::HVoice;
                if (popup) {
                    CursorIn("options popup", {options.ConfirmObject});
                } else {
                    // The popup is excluded because it may sit below the options object: a
                    // selection left on it after it closed would otherwise pass as inside.
                    CursorIn("options", {&options.GetGameObject()}, onSlider, options.ConfirmObject);
                }
                break;
            }
            // No part has the keys in this state, so only the rule against two open screens
            // applies.
            case EnumTitleState::Null: break;
        }
    }

    void Gallery() {
        OmakeManager* m = OmakeManager::Instance();
        // Before the start-up has found the grid it is still in the scene, and shown.
        OmakeUI* found =
            m != nullptr && m->OmakeUI != nullptr ? m->OmakeUI : ctx_.FindObjectOfType<OmakeUI>(true);
        if (m == nullptr || found == nullptr) return;
        OmakeUI& ui = *found;
        const bool pictures = ui.PopupCg != nullptr && ui.PopupCg->GetGameObject().ActiveSelf();
        const bool cutScene = ui.PopupHCutScene != nullptr && ui.PopupHCutScene->GetGameObject().ActiveSelf();
        if (pictures && cutScene) Break("gallery: both viewers are open");
        using S = OmakeManager::EnumOmakeUIState;
        switch (m->NowState) {
            // Both states forbid an open viewer, but the cursor is checked in Layout alone.
            case S::Intro:
            case S::Layout:
                if (pictures || cutScene) Break("gallery: a viewer is open in the grid's state");
                if (m->NowState == S::Layout) {
                    // Set just for the call below and reset after it, because CursorIn reads it
                    // for every screen. Only controls under the content panel are excused from the
                    // position test; the title button is not.
                    scrolling_ = ui.ContentPanel != nullptr ? &ui.ContentPanel->GetGameObject() : nullptr;
                    // The grid's entries scroll: a finger may drag the cursor's entry away.
                    const Engine::GameObject* area =
                        ui.AreaLayout != nullptr ? &ui.AreaLayout->GetGameObject() : nullptr;
                    CursorIn("gallery grid",
                             {area, ui.BtnTitle != nullptr ? &ui.BtnTitle->GetGameObject() : nullptr});
                    scrolling_ = nullptr;
                }
                break;
            case S::Illust:
                if (!pictures || cutScene) Break("gallery: state Illust without the picture viewer alone");
                CursorIn("picture viewer", {&ui.PopupCg->GetGameObject()});
                break;
            case S::Animation:
                if (!cutScene || pictures)
                    Break("gallery: state Animation without the cut-scene viewer alone");
                CursorIn("cut-scene viewer", {&ui.PopupHCutScene->GetGameObject()});
                break;
            default: Break("gallery: a state the gallery never enters"); break;
        }
    }

    void Credits() {
        CreditManager* c = CreditManager::Instance();
        // While input is off the cursor may be anywhere, so nothing is checked.
        if (c == nullptr || !c->CanInput || c->CreditUI == nullptr) return;
        CursorIn("credits",
                 {c->CreditUI->BtnTitle != nullptr ? &c->CreditUI->BtnTitle->GetGameObject() : nullptr});
    }

    void Game() {
        GameManager* gm = GameManager::Instance();
        UIManager* ui = UIManager::Instance();
        if (gm == nullptr || ui == nullptr || ui->MenuUI == nullptr || ui->GameOverUI == nullptr) return;
        MenuUI& menu = *ui->MenuUI;
        const bool paused = menu.GetGameObject().ActiveSelf();
        // Catches both directions: the menu showing during play, and the Menu state with the menu
        // hidden.
        if (paused != (gm->NowGameState == EnumGameState::Menu))
            Break("game: the pause menu shows " + std::string(paused ? "outside" : "not in") +
                  " the pause state");
        const Engine::GameObject* gameOver = ui->GameOverUI->GameOverButtonUI;
        // Asks for the whole parent chain to be active, so buttons under an inactive parent do not
        // count as open.
        if (paused && gameOver != nullptr && gameOver->ActiveInHierarchy())
            Break("game: the pause menu and the game-over buttons are both open");
        // The cursor matters only once the menu takes input; until then just the rules above
        // apply. As in the options, a slider may go without a selection.
        if (gm->NowGameState == EnumGameState::Menu && menu.CanInput()) {
            using C = MenuUI::EnumMunuUIControl;
            const C now = menu.NowControl();
            CursorIn("pause menu", {&menu.GetGameObject()},
                     now == C::BGM || now == C::SE || now == C::HVoice);
        }
        if (gm->NowGameState == EnumGameState::GameOver && gm->GameOverCanInput) {
            CursorIn("game over", {ui->GameOverUI->GameOverButtonUI});
        }
    }

    Engine::Context& ctx_;
    std::vector<std::string> broken_;
    // Null except during the gallery grid's cursor check, which leaves every other screen with the
    // full position test.
    const Engine::GameObject* scrolling_ = nullptr;  // what may scroll off screen
};

}  // namespace GameTest
