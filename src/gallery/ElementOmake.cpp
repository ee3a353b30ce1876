/*
 * Handles one grid entry: its lock, its marker and its clicks. A click counts only while the
 * manager is in the Layout state; it either moves the grid's cursor here or, if the marker already
 * shows, switches the manager's state and opens the matching viewer. The marker object itself is
 * the record of where the cursor is, so an entry without one can be selected but never opened by a
 * click.
 */
#include "gallery/ElementOmake.h"

#include "audio/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gallery/OmakeManager.h"
#include "gallery/OmakePopupCG.h"
#include "gallery/OmakePopupHCutScene.h"
#include "gallery/OmakeUI.h"
#include "store/Database.h"

namespace Tovarin::Nestfall {
void ElementOmake::Init() {
    // Only cut-scene entries take their lock from stored progress; for picture entries Init leaves
    // the lock as it was.
    if (ElementType == EnumOmakeElement::HCutScene) {
        if (Database* db = Database::Instance()) {
            if (db->GetCheatClear() || db->GetAllClear()) {
                SetLock(false);
            } else {
                SetLock(db->GetEggCount(EggIndex) < 1);
            }
        } else {
            SetLock(true);  // no progress to read: nothing is earned
        }
    }
    if (Selected != nullptr) Selected->SetActive(false);
}

void ElementOmake::SetLock(bool onOff) {
    isLock = onOff;
    if (LockObject != nullptr) LockObject->SetActive(onOff);
}

void ElementOmake::SetSelect(bool onOff) {
    if (Selected != nullptr) Selected->SetActive(onOff);
}

bool ElementOmake::IsSelectedShown() const { return Selected != nullptr && Selected->ActiveSelf(); }

void ElementOmake::OnClickElementCg() {
    OmakeManager* m = OmakeManager::Instance();
    if (m == nullptr || m->NowState != OmakeManager::EnumOmakeUIState::Layout || m->OmakeUI == nullptr) {
        return;
    }
    OmakeManager::PlayClick();
    if (!IsSelectedShown()) {
        // No forced scroll: the entry was clicked, so the list stays where it is.
        m->OmakeUI->SelectLayoutElement(this, false);
        return;
    }
    OmakePopupCG* popup = m->OmakeUI->PopupCg;
    if (popup == nullptr) return;
    m->NowState = OmakeManager::EnumOmakeUIState::Illust;
    // The outfit must be set before SetUI, which loads picture 0 of the outfit then current.
    popup->SetClothes(CGClothesIndex);
    popup->SetUI(true);
}

void ElementOmake::OnClickElementHCutScene() {
    // As picture entries: only the grid, once it takes input, opens a viewer, so a
    // click during the slide-in or behind an open viewer opens nothing.
    OmakeManager* m = OmakeManager::Instance();
    if (m == nullptr || m->NowState != OmakeManager::EnumOmakeUIState::Layout || m->OmakeUI == nullptr) {
        return;
    }
    OmakeManager::PlayClick();
    if (!IsSelectedShown()) {
        m->OmakeUI->SelectLayoutElement(this, false);
        return;
    }
    // Checked after the selection step, so a locked entry can still take the cursor but does not
    // open.
    if (isLock || m->OmakeUI->PopupHCutScene == nullptr) return;
    m->NowState = OmakeManager::EnumOmakeUIState::Animation;
    m->OmakeUI->PopupHCutScene->SetUI(true, static_cast<int>(EggIndex));
}

void ElementOmake::BindListeners() {
    auto* button = GetGameObject().GetComponent<Engine::Button>();
    if (button == nullptr) return;
    if (ElementType == EnumOmakeElement::CG) {
        button->OnClick.AddListener(*this, [this] { OnClickElementCg(); });
    } else {
        button->OnClick.AddListener(*this, [this] { OnClickElementHCutScene(); });
    }
}

}  // namespace Tovarin::Nestfall
