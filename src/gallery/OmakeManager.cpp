#include "gallery/OmakeManager.h"

#include "audio/AudioManager.h"
#include "common/Enums.h"
#include "common/ManagerLookup.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "gallery/OmakeUI.h"
#include "title/TitleManager.h"

namespace Tovarin::Nestfall {

OmakeManager* OmakeManager::Instance() { return FindManager<OmakeManager>("OmakeManager"); }

Engine::EventSystem* OmakeManager::MyEventSystem() { return SceneEventSystem(GetContext(), myEventSystem); }

void OmakeManager::SelectObject(Engine::GameObject* object) {
    OmakeManager* m = Instance();
    if (Engine::EventSystem* events = m != nullptr ? m->MyEventSystem() : nullptr) {
        events->SetSelectedGameObject(object);
    }
}

void OmakeManager::PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOneShot(ToString(EnumUISound::SoundCommonButtonClick));
    }
}

void OmakeManager::Awake() {
    if (!ClaimInstance(this, false)) return;
    StartRoutine(InitRoutine());
}

Engine::Routine OmakeManager::InitRoutine() {
    // The grid is indexed, its viewers hidden and it waits off screen before anything
    // else, so no frame shows the scene as it was built.
    OmakeUI = GetContext().FindObjectOfType<Tovarin::Nestfall::OmakeUI>(true);
    if (OmakeUI != nullptr) {
        OmakeUI->Init();
        if (OmakeUI->AreaLayout != nullptr) OmakeUI->AreaLayout->SetLocalPosition({0.0f, kIntroStartY, 0.0f});
    } else {
        Engine::Log::Error("OmakeUI is null");
    }
    // Started straight into the gallery, nothing has set up the shared services yet;
    // the title normally has.
    co_await TitleManager::InitServicesOnce(GetContext());
    NowState = EnumOmakeUIState::Intro;
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGM(OmakeBGM);
    CanInput = false;
    if (OmakeUI != nullptr && OmakeUI->AreaLayout != nullptr) {
        Engine::Transform& area = *OmakeUI->AreaLayout;
        area.SetLocalPosition({0.0f, kIntroStartY, 0.0f});
        co_await Engine::Tweens(GetContext())
            .MoveLocalY(area, kIntroEndY, kIntroSeconds)
            .SetEase(Engine::Ease::OutCirc);
    }
    NowState = EnumOmakeUIState::Layout;
    CanInput = true;
    if (OmakeUI != nullptr) OmakeUI->SetControl(OmakeUI::EnumOmakeUIControl::Layouts);
}

void OmakeManager::Update() {
    if (!CanInput || OmakeUI == nullptr) return;
    const Engine::Input& input = GetContext().GetInput();
    // Only presses count, each in its own step and all in one frame.
    if (input.GetButtonDown("Vertical")) {
        const float raw = input.GetAxisRaw("Vertical");
        if (raw > 0.0f) OmakeUI->InputAction(kKeypadUp);
        if (raw < 0.0f) OmakeUI->InputAction(kKeypadDown);
    }
    if (input.GetButtonDown("Horizontal")) {
        const float raw = input.GetAxisRaw("Horizontal");
        if (raw > 0.0f) OmakeUI->InputAction(kKeypadRight);
        if (raw < 0.0f) OmakeUI->InputAction(kKeypadLeft);
    }
    if (input.GetButtonDown("Cancel")) OmakeUI->InputAction(kKeypadBack);
    if (input.GetButtonDown("Jump")) OmakeUI->InputAction(kKeypadSubmit);
}

}  // namespace Tovarin::Nestfall
