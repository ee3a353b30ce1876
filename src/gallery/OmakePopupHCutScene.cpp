/*
 * Opens one cut scene of the list by index and cleans them all when the viewer closes. A separate
 * screen component polls its own source list each frame and mirrors the first active scene onto a
 * UI image, so the two parts share no direct call. Returning gives the input state and the
 * selection back to the grid.
 */
#include "gallery/OmakePopupHCutScene.h"

#include "audio/AudioManager.h"
#include "common/Enums.h"
#include "cutscene/HMachine.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gallery/OmakeManager.h"
#include "gallery/OmakeUI.h"

namespace Tovarin::Nestfall {
void OmakePopupHCutScene::Init() {
    CleanHCutScene();
    SetControl(EnumOmakeUIControl::BtnReturn);
    GetGameObject().SetActive(false);
}

// The index matters only when opening; closing ignores it, which is why the return handler can
// pass 0.
void OmakePopupHCutScene::SetUI(bool onOff, int index) {
    if (onOff) {
        SetHCutScene(index);
        SetControl(EnumOmakeUIControl::BtnReturn);
    } else {
        CleanHCutScene();
    }
    GetGameObject().SetActive(onOff);
}

void OmakePopupHCutScene::CleanHCutScene() {
    for (HCutScene* scene : HCutScenes) {
        if (scene != nullptr) scene->Clean();
    }
}

void OmakePopupHCutScene::SetHCutScene(int index) {
    // Runs before the index check, so even a bad index clears the scene shown before. SetUI still
    // opens the viewer then, and the player can leave it by the return button.
    CleanHCutScene();
    if (index < 0 || index >= static_cast<int>(HCutScenes.size()) ||
        HCutScenes[static_cast<std::size_t>(index)] == nullptr) {
        Engine::Log::Error("Gallery cut-scene viewer has no cut scene {0}", index);
        return;
    }
    HCutScene* scene = HCutScenes[static_cast<std::size_t>(index)];
    scene->SetCutScene(true);
    scene->GetGameObject().SetActive(true);
}

void OmakePopupHCutScene::SetControl(EnumOmakeUIControl c) {
    OmakeManager::SelectObject(nullptr);
    nowControl = c;
    if (BtnReturn != nullptr) OmakeManager::SelectObject(&BtnReturn->GetGameObject());
}

void OmakePopupHCutScene::DeselectAll() { OmakeManager::SelectObject(nullptr); }

void OmakePopupHCutScene::Input(int input) {
    if (input == kKeypadBack) OnClickReturn();
}

void OmakePopupHCutScene::OnClickReturn() {
    OmakeManager::PlayClick();
    SetControl(EnumOmakeUIControl::BtnReturn);
    SetUI(false, 0);
    OmakeManager* m = OmakeManager::Instance();
    if (m == nullptr) return;
    m->NowState = OmakeManager::EnumOmakeUIState::Layout;
    if (m->OmakeUI != nullptr) m->OmakeUI->SetControl(OmakeUI::EnumOmakeUIControl::Layouts);
}

void CutSceneScreen::Update() {
    if (Screen == nullptr) return;
    for (std::size_t i = 0; i < Sources.size(); ++i) {
        HCutScene* scene = Sources[i];
        // Activity is judged through the parents too, so a scene under a hidden viewer does not
        // count.
        if (scene == nullptr || !scene->GetGameObject().ActiveInHierarchy()) continue;
        // If the scene has no sprite renderer, the image keeps its last picture while the caption
        // still changes.
        if (auto* look = scene->GetGameObject().GetComponentInChildren<Engine::SpriteRenderer>(true)) {
            Screen->SetSprite(look->GetSprite());
        }
        if (Caption != nullptr) Caption->SetText(Engine::Format(Engine::Translate("NO.{0}"), i + 1));
        // Stops at the first active scene, so list order decides if several are active. With none
        // active, image and caption stay as they were.
        return;
    }
}

void OmakePopupHCutScene::BindListeners() {
    if (BtnReturn != nullptr) BtnReturn->OnClick.AddListener(*this, [this] { OnClickReturn(); });
}

}  // namespace Tovarin::Nestfall
