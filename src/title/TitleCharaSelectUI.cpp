/*
 * Runs the character select as a two-step menu: TitleManager::SelectButton highlights a button and
 * calls SetInnerView, which records the choice in innerViewIndex, and a click handler acts only
 * when that value already names its own button. Opening goes from SetUI through StartAnimation to
 * EndAnim, which hands over the keys by setting NowState. The outfit row has its own state,
 * CharaSelectClothes, and its own cursor, ClothesSelectedIndex.
 */
#include "title/TitleCharaSelectUI.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/LoadingManager.h"
#include "game/GameManager.h"
#include "store/Database.h"
#include "title/TitleElements.h"
#include "title/TitleManager.h"
#include "title/TitleSound.h"

namespace Tovarin::Nestfall {
namespace {

void SetActive(Engine::GameObject* obj, bool on) {
    if (obj != nullptr) obj->SetActive(on);
}

// A first click on one of the three buttons only highlights it. From the outfit
// row that also leaves the row: its view goes, and so must its keys.
void HighlightButton(int index) {
    TitleManager* title = TitleManager::Instance();
    if (title == nullptr) return;
    if (title->NowState == EnumTitleState::CharaSelectClothes) title->NowState = EnumTitleState::CharaSelect;
    title->SelectButton(EnumTitleState::CharaSelect, index);
}

int EquippedOutfit() {
    Database* db = Database::Instance();
    return db != nullptr ? db->GetEquipClothes() : 0;
}

}  // namespace

TitleCharaSelectUI::TitleCharaSelectUI() {
    // The animation reaches EndAnim by this name, so its event must be spelled the same.
    RegisterEvent("EndAnim", [this](std::string_view) { EndAnim(); });
}

void TitleCharaSelectUI::SetUI(bool onOff) {
    if (onOff) {
        GetGameObject().SetActive(true);
        SetEggText();
        InitClothes();
        StartAnimation();
    } else {
        EndAnim();
        GetGameObject().SetActive(false);
    }
}

void TitleCharaSelectUI::StartAnimation() {
    // The buttons stay hidden until EndAnim shows them, whichever way the opening ends.
    SetActive(Buttons, false);
    CleanInnerView();
    // Without its controller (a damaged file) the opening never ends by itself:
    // show the panel as it stands, without the animation.
    if (Anim == nullptr || Anim->Controller() == nullptr) {
        EndAnim();
        return;
    }
    Anim->SetBool(kInitParameter, true);
}

void TitleCharaSelectUI::EndAnim() {
    if (Anim != nullptr) Anim->SetBool(kInitParameter, false);
    SetActive(Buttons, true);
    if (TitleManager* title = TitleManager::Instance()) {
        // SelectButton does not change NowState, so both are set here; selecting button 0 also
        // opens the game-start view.
        title->NowState = EnumTitleState::CharaSelect;
        title->SelectButton(EnumTitleState::CharaSelect, 0);
    }
}

void TitleCharaSelectUI::SetEggText() {
    for (ElementEggCount* count : EggCountList) {
        if (count != nullptr) count->SetText();
    }
}

void TitleCharaSelectUI::CleanInnerView() {
    for (Engine::GameObject* view : {InnerView, InnerViewGameStart, InnerViewClothes, InnerViewReturn}) {
        SetActive(view, false);
    }
}

// The views are cleared first so that two never show together; a null view leaves InnerView
// showing alone.
void TitleCharaSelectUI::ShowInnerView(Engine::GameObject* view) {
    CleanInnerView();
    SetActive(InnerView, true);
    SetActive(view, true);
}

void TitleCharaSelectUI::SetInnerView(int btnIndex) {
    // The index is stored before the switch because the click handlers compare against it; a value
    // with no case leaves the views as they were.
    innerViewIndex = static_cast<EnumTitleCharaButton>(btnIndex);
    switch (innerViewIndex) {
        case EnumTitleCharaButton::GameStart: SetInnerViewGameStart(); break;
        case EnumTitleCharaButton::Clothes: SetInnerViewClothes(); break;
        case EnumTitleCharaButton::Return: SetInnerViewReturn(); break;
        default: break;
    }
}

void TitleCharaSelectUI::SetInnerViewGameStart() { ShowInnerView(InnerViewGameStart); }
void TitleCharaSelectUI::SetInnerViewClothes() { ShowInnerView(InnerViewClothes); }
void TitleCharaSelectUI::SetInnerViewReturn() { ShowInnerView(InnerViewReturn); }
void TitleCharaSelectUI::SetInnerViewMelsa() { ShowInnerView(nullptr); }

void TitleCharaSelectUI::InitClothes() {
    for (ElementClothes* clothes : Clothes) {
        if (clothes != nullptr) clothes->Init();
    }
}

// The store is written first because each card's CheckEquip reads the number back from it. The
// whole row is refreshed, since changing from outfit 0 to 2 swaps the buttons on both cards.
void TitleCharaSelectUI::EquipClothes(int index) {
    if (Database* db = Database::Instance()) db->SetEquipClothes(index);
    for (ElementClothes* clothes : Clothes) {
        if (clothes != nullptr) clothes->CheckEquip();
    }
    // The button under the cursor has just been swapped for its twin: follow it.
    SelectClothes(ClothesSelectedIndex);
}

void TitleCharaSelectUI::EnterClothes() {
    if (TitleManager* title = TitleManager::Instance()) title->NowState = EnumTitleState::CharaSelectClothes;
    // The stored outfit number serves as a row position here, so SelectClothes clamps it: with
    // three cards, a stored 5 puts the cursor on position 2.
    SelectClothes(EquippedOutfit());
}

void TitleCharaSelectUI::SelectClothes(int index) {
    if (Clothes.empty()) {
        // A scene error: there is nothing to highlight, so say so rather than do nothing.
        Engine::Log::Error("TitleCharaSelectUI has no outfits in its row");
        return;
    }
    // The empty check above keeps the upper bound at 0 or more, as std::clamp requires. With three
    // cards, left from 0 asks for -1 and stays at 0, and right from 2 asks for 3 and stays at 2.
    ClothesSelectedIndex = std::clamp(index, 0, static_cast<int>(Clothes.size()) - 1);
    for (std::size_t i = 0; i < Clothes.size(); ++i) {
        ElementClothes* clothes = Clothes[i];
        if (clothes == nullptr) continue;
        if (static_cast<int>(i) == ClothesSelectedIndex) {
            clothes->SetSelected(true);
        } else if (clothes->Selected != nullptr) {
            clothes->Selected->SetActive(false);
        }
    }
}

void TitleCharaSelectUI::ClothesInput(int direction) {
    switch (direction) {
        case kKeypadDown:
            if (InnerViewClothesBtnReturn != nullptr) InnerViewClothesBtnReturn->Select();
            break;
        case kKeypadLeft: SelectClothes(ClothesSelectedIndex - 1); break;
        case kKeypadRight: SelectClothes(ClothesSelectedIndex + 1); break;
        // Down leaves the index and the marker alone, so up brings the selection back to the same
        // outfit.
        case kKeypadUp: SelectClothes(ClothesSelectedIndex); break;
        default: break;
    }
}

void TitleCharaSelectUI::OnClickBtnStart() {
    PlayClick();
    // With the outfits view showing, the first click only moves innerViewIndex to GameStart,
    // through HighlightButton; the second click passes this check and starts the game.
    if (innerViewIndex != EnumTitleCharaButton::GameStart) {
        HighlightButton(0);
        return;
    }
    // The title music plays on into the loading scene; the game scene stops it.
    GameManager::gameMode() = EnumGameMode::Normal;
    LoadingManager::LoadScene(kGameScene);
}

void TitleCharaSelectUI::OnClickBtnMelsa() {}

void TitleCharaSelectUI::OnClickBtnClothes() {
    PlayClick();
    if (innerViewIndex != EnumTitleCharaButton::Clothes) {
        HighlightButton(1);
        return;
    }
    EnterClothes();
}

void TitleCharaSelectUI::OnClickClothesReturn() {
    PlayClick();
    TitleManager* title = TitleManager::Instance();
    if (title == nullptr) return;
    title->NowState = EnumTitleState::CharaSelect;
    // Passing through button 0 switches the selection and the view before button 1 is chosen; the
    // cursor ends on the outfits button with the outfits view showing.
    title->SelectButton(EnumTitleState::CharaSelect, 0);
    title->SelectButton(EnumTitleState::CharaSelect, 1);
}

void TitleCharaSelectUI::OnClickBtnReturn() {
    PlayClick();
    if (innerViewIndex != EnumTitleCharaButton::Return) {
        HighlightButton(2);
        return;
    }
    Close();
}

void TitleCharaSelectUI::Close() {
    // SetUI(false) runs EndAnim, which sets NowState to CharaSelect, so the title's state and
    // button must be set after it. In the opposite order the keys would go on driving the closed
    // panel.
    SetUI(false);
    if (TitleManager* title = TitleManager::Instance()) {
        title->NowState = EnumTitleState::Title;
        title->SelectButton(EnumTitleState::Title, 0);
    }
}

void TitleCharaSelectUI::OnCancel() {
    TitleManager* title = TitleManager::Instance();
    if (title == nullptr) return;
    if (title->NowState == EnumTitleState::CharaSelectClothes) {
        OnClickClothesReturn();
    } else if (title->NowState == EnumTitleState::CharaSelect) {
        // Close plays no click itself, so it is played here; the outfit branch gets its click from
        // OnClickClothesReturn.
        PlayClick();
        Close();
    }
}

}  // namespace Tovarin::Nestfall
