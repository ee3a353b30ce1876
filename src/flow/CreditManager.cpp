/*
 * Runs the credits screen: starts its music, lets keys drive a small menu and returns to the title
 * scene. InitRoutine finds the UI, selects the return button, waits for the services and starts
 * the music before it opens input through CanInput. CreditUI keeps the current control in
 * nowControl and mirrors it in the event system's selection, which it reaches through the manager
 * instance.
 */
#include "flow/CreditManager.h"

#include "audio/AudioManager.h"
#include "common/Enums.h"
#include "common/KeyRepeat.h"
#include "common/ManagerLookup.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "flow/LoadingManager.h"
#include "title/TitleManager.h"

namespace Tovarin::Nestfall {
namespace {

Engine::EventSystem* CreditEvents() {
    CreditManager* credits = CreditManager::Instance();
    return credits != nullptr ? credits->MyEventSystem() : nullptr;
}

}  // namespace

CreditManager* CreditManager::Instance() { return FindManager<CreditManager>("CreditManager"); }

void CreditManager::Awake() {
    ClaimInstance(this, false);
    StartRoutine(InitRoutine());
}

Engine::EventSystem* CreditManager::MyEventSystem() { return SceneEventSystem(GetContext(), myEventSystem); }

Engine::Routine CreditManager::InitRoutine() {
    CreditUI = GetContext().FindObjectOfType<Nestfall::CreditUI>(true);
    if (CreditUI != nullptr) CreditUI->SetContol(CreditUI::EnumTitleCreditUIControl::BtnTitle);
    // Started straight into the credits, the music needs the services the title
    // normally brings up.
    co_await TitleManager::InitServicesOnce(GetContext());
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGM(CreditBGM);
    // Until this point cancel, direction keys and the return button have no effect, so the scene
    // cannot be left from here while the services are still starting.
    CanInput = true;
    co_await Engine::NextFrame{};
}

void CreditManager::Update() {
    if (!CanInput || CreditUI == nullptr) return;
    // "Cancel" leaves as the return button does.
    if (GetContext().GetInput().GetButtonDown("Cancel")) {
        CreditUI->OnClickTitle();
        // Leaving takes precedence: a direction pressed in the same frame is ignored.
        return;
    }
    if (const int code = PressCode(GetContext().GetInput(), "Vertical", kKeypadUp, kKeypadDown)) {
        CreditUI->InputAction(code);
    }
}

void CreditUI::Init() { SetContol(EnumTitleCreditUIControl::BtnTitle); }

void CreditUI::SetContol(EnumTitleCreditUIControl c) {
    // Clearing first means that a control without a button object leaves nothing selected, not the
    // previous button.
    DeselectAll();
    nowControl = c;
    if (c == EnumTitleCreditUIControl::BtnTitle && BtnTitle != nullptr) {
        if (Engine::EventSystem* events = CreditEvents())
            events->SetSelectedGameObject(&BtnTitle->GetGameObject());
    }
}

void CreditUI::DeselectAll() {
    if (Engine::EventSystem* events = CreditEvents()) events->SetSelectedGameObject(nullptr);
}

void CreditUI::InputAction(int input) {
    // These bounds keep now - 1 and now + 1 inside the menu. Both are BtnTitle, so while that is
    // the current control neither direction moves the selection.
    constexpr auto kFirst = EnumTitleCreditUIControl::BtnTitle;
    constexpr auto kLast = EnumTitleCreditUIControl::BtnTitle;
    const int now = static_cast<int>(nowControl);
    if (input == kKeypadUp && nowControl != kFirst) SetContol(static_cast<EnumTitleCreditUIControl>(now - 1));
    if (input == kKeypadDown && nowControl != kLast)
        SetContol(static_cast<EnumTitleCreditUIControl>(now + 1));
}

void CreditUI::OnClickTitle() {
    CreditManager* credits = CreditManager::Instance();
    // Checks CanInput itself, since the test in Update covers only the cancel key and not a direct
    // call.
    if (credits == nullptr || !credits->CanInput) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->BGMStop();
    LoadingManager::LoadScene(kTitleScene);
}

}  // namespace Tovarin::Nestfall
