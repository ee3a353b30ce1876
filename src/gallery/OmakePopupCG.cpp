/*
 * Pages through the picture set of the outfit chosen with SetClothes. Buttons and key codes end in
 * the same click handlers, which pass a neighbouring index to SetCG, and SetCG does the wrapping
 * and updates image and number together. Returning hides the viewer and hands both the input state
 * and the selection back to the grid.
 */
#include "gallery/OmakePopupCG.h"

#include "audio/AudioManager.h"
#include "common/Enums.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gallery/OmakeManager.h"
#include "gallery/OmakeUI.h"

namespace Tovarin::Nestfall {
const std::vector<const Engine::Sprite*>& OmakePopupCG::SetOf(int outfit) const {
    switch (outfit) {
        case 1: return CgList1;
        case 2: return CgList2;
        case 3: return CgList3;
        default: return CGList;
    }
}

// Leaves the viewer hidden but ready, with picture 0 loaded and the return button as its control.
void OmakePopupCG::Init() {
    SetCG(0);
    SetControl(EnumOmakeUIControl::BtnReturn);
    GetGameObject().SetActive(false);
}

void OmakePopupCG::SetUI(bool onOff) {
    // Opening starts at the first picture again, whatever was shown last; closing leaves the index
    // alone.
    if (onOff) {
        SetCG(0);
        SetControl(EnumOmakeUIControl::BtnReturn);
    }
    GetGameObject().SetActive(onOff);
}

void OmakePopupCG::SetCG(int index) {
    const auto& set = SetOf(clothesIndex);
    const int n = static_cast<int>(set.size());
    if (n == 0) {
        // Content fault: show nothing rather than read outside the set.
        Engine::Log::Error("Gallery picture set of outfit {0} is empty", clothesIndex);
        // The index goes back to 0 and the image is hidden, so no picture of a previously shown
        // outfit stays visible.
        nowIndex = 0;
        if (ImageCG != nullptr) ImageCG->GetGameObject().SetActive(false);
        if (TextCGIndex != nullptr) TextCGIndex->SetText("");
        return;
    }
    // Wraps at both ends: in a set of 5, index -1 becomes 4 and index 5 becomes 0. Any other index
    // outside the set also lands on an end.
    if (index < 0) index = n - 1;
    if (index >= n) index = 0;
    nowIndex = index;
    if (ImageCG != nullptr) {
        ImageCG->SetSprite(set[static_cast<std::size_t>(index)]);
        ImageCG->GetGameObject().SetActive(true);
    }
    if (TextCGIndex != nullptr) TextCGIndex->SetText(Engine::Format("{0}/{1}", index + 1, n));
}

void OmakePopupCG::SetControl(EnumOmakeUIControl c) {
    // Clearing first means that nothing stays selected when there is no return button.
    OmakeManager::SelectObject(nullptr);
    nowControl = c;
    if (BtnReturn != nullptr) OmakeManager::SelectObject(&BtnReturn->GetGameObject());
}

void OmakePopupCG::DeselectAll() { OmakeManager::SelectObject(nullptr); }

void OmakePopupCG::Input(int input) {
    switch (input) {
        case kKeypadLeft: OnClickLeft(); break;
        case kKeypadRight: OnClickRight(); break;
        case kKeypadBack: OnClickReturn(); break;
        default: break;
    }
}

void OmakePopupCG::OnClickLeft() {
    OmakeManager::PlayClick();
    SetCG(nowIndex - 1);
}

void OmakePopupCG::OnClickRight() {
    OmakeManager::PlayClick();
    SetCG(nowIndex + 1);
}

void OmakePopupCG::OnClickReturn() {
    OmakeManager::PlayClick();
    SetControl(EnumOmakeUIControl::BtnReturn);
    SetUI(false);
    OmakeManager* m = OmakeManager::Instance();
    if (m == nullptr) return;
    // State first, then the grid's SetControl: key codes go to the grid again, and its cursor
    // entry takes the selection from the return button.
    m->NowState = OmakeManager::EnumOmakeUIState::Layout;
    if (m->OmakeUI != nullptr) m->OmakeUI->SetControl(OmakeUI::EnumOmakeUIControl::Layouts);
}

void OmakePopupCG::BindListeners() {
    if (BtnLeft != nullptr) BtnLeft->OnClick.AddListener(*this, [this] { OnClickLeft(); });
    if (BtnRight != nullptr) BtnRight->OnClick.AddListener(*this, [this] { OnClickRight(); });
    if (BtnReturn != nullptr) BtnReturn->OnClick.AddListener(*this, [this] { OnClickReturn(); });
}

}  // namespace Tovarin::Nestfall
