/*
 * Starts the title and owns its input state. Awake starts one routine that finds the panels,
 * initialises the store, audio and effects, reveals the menu and then stays in TitleInput, which
 * takes one input step per frame. NowState decides where a step goes, and the character select
 * also writes it directly. nowSelectButtonIndex is the cursor shared by the menu and the
 * character-select buttons; SelectButton moves it without changing NowState, so callers that
 * switch screens set both.
 */
#include "title/TitleManager.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "common/KeyRepeat.h"
#include "common/ManagerLookup.h"
#include "effects/EffectManager.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "store/Database.h"
#include "title/TitleCharaSelectUI.h"
#include "title/TitleOptionUI.h"
#include "title/TitleStampUI.h"
#include "title/TitleUI.h"

namespace Tovarin::Nestfall {

namespace {

// Selects button `index` of `list`, clamped to the list; returns the index used.
int SelectInList(const std::vector<Engine::Button*>& list, int index) {
    // Without this return, an empty list would give std::clamp an upper bound of -1, below its
    // lower bound.
    if (list.empty()) return 0;
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // A null entry selects nothing, but its index is still returned, so the cursor can step past
    // it.
    if (Engine::Button* button = list[static_cast<std::size_t>(clamped)]) button->Select();
    return clamped;
}

}  // namespace

TitleManager* TitleManager::Instance() { return FindManager<TitleManager>("TitleManager"); }

void TitleManager::Awake() {
    // A second controller goes; the routine starts in every case, as the first does.
    ClaimInstance(this, false);
    StartRoutine(InitRoutine());
}

Engine::EventSystem* TitleManager::MyEventSystem() { return SceneEventSystem(GetContext(), myEventSystem); }

void TitleManager::SetState(EnumTitleState nextState, EnumTitleState before) {
    NowState = nextState;
    switch (nextState) {
        case EnumTitleState::Title:
            SelectButton(EnumTitleState::Title, before == EnumTitleState::Option ? 1 : 0);
            break;
        case EnumTitleState::Null:
        case EnumTitleState::CharaSelect: SelectButton(nextState, 0); break;
        default: break;
    }
}

void TitleManager::SelectButton(EnumTitleState state, int index) {
    switch (state) {
        case EnumTitleState::Null:
            if (Engine::EventSystem* events = MyEventSystem()) events->SetSelectedGameObject(nullptr);
            break;
        case EnumTitleState::Title:
            if (TitleUI != nullptr) nowSelectButtonIndex = SelectInList(TitleUI->ButtonList, index);
            break;
        case EnumTitleState::CharaSelect:
            if (TitleCharaSelectUI != nullptr) {
                nowSelectButtonIndex = SelectInList(TitleCharaSelectUI->ButtonList, index);
                // The clamped index is passed on so that the view matches the cursor: with three
                // buttons, a step right from 2 asks for 3, stays at 2 and shows that view again.
                TitleCharaSelectUI->SetInnerView(nowSelectButtonIndex);
            }
            break;
        default: break;
    }
}

Engine::Routine TitleManager::InitRoutine() {
    NowState = EnumTitleState::Null;
    SelectButton(EnumTitleState::Null, 0);
    Engine::Context& ctx = GetContext();
    // The Nestfall:: prefix is needed because the members have the same names as their classes and
    // hide them here.
    TitleUI = ctx.FindObjectOfType<Nestfall::TitleUI>(true);
    TitleCharaSelectUI = ctx.FindObjectOfType<Nestfall::TitleCharaSelectUI>(true);
    TitleOptionUI = ctx.FindObjectOfType<Nestfall::TitleOptionUI>(true);
    TitleStampUI = ctx.FindObjectOfType<Nestfall::TitleStampUI>(true);
    // Awaiting this keeps the music, the menu and the stamps from being touched before the
    // services have finished initialising.
    co_await LoadManagers();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGM(TitleBGM);
    if (TitleUI != nullptr) TitleUI->SetLoading(false);
    if (TitleStampUI != nullptr) TitleStampUI->Init();
    // Set before TitleInput, whose loop has no exit; a line after that co_await would not be
    // reached.
    isInit() = true;
    co_await TitleInput();
}

// Does not look at isInit, so the services are initialised each time this runs, one finishing
// before the next starts; an absent one is skipped.
Engine::Routine TitleManager::LoadManagers() {
    if (TitleUI != nullptr) TitleUI->SetLoading(true);
    GetContext().GetTime().SetTargetFrameRate(60);
    if (Database* db = Database::Instance()) {
        co_await db->InitRoutine();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        co_await audio->InitRoutine();
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        co_await effects->InitRoutine();
    }
}

Engine::Routine TitleManager::InitServicesOnce(Engine::Context& context) {
    if (isInit()) co_return;
    context.GetTime().SetTargetFrameRate(60);
    if (Database* db = Database::Instance()) {
        co_await db->InitRoutine();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        co_await audio->InitRoutine();
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        co_await effects->InitRoutine();
    }
    // Set only after the awaits above, so the flag does not read true while a service is still
    // starting.
    isInit() = true;
}

Engine::Routine TitleManager::TitleInput() {
    NowState = EnumTitleState::Title;
    SelectButton(EnumTitleState::Title, 0);
    // These counters live in the coroutine, so their values last from frame to frame; each step
    // updates them by reference, and the menu and the options share the horizontal one.
    float horizontalThresdhold = 0.0f;
    float verticalThresdhold = 0.0f;
    for (;;) {
        TitleInputStep(horizontalThresdhold, verticalThresdhold);
        co_await Engine::NextFrame{};
    }
}

void TitleManager::TitleInputStep(float& horizontalThresdhold, float& verticalThresdhold) {
    const Engine::Input& input = GetContext().GetInput();
    const float dt = GetContext().GetTime().DeltaTime();
    // "Cancel" backs out of the screen that has the keys, as its own back button does.
    if (input.GetButtonDown("Cancel")) {
        if (NowState == EnumTitleState::Option && TitleOptionUI != nullptr) {
            TitleOptionUI->OnCancel();
            // Returning here keeps an arrow pressed in the same frame from acting on the state the
            // cancel has just switched to.
            return;
        }
        if ((NowState == EnumTitleState::CharaSelect || NowState == EnumTitleState::CharaSelectClothes) &&
            TitleCharaSelectUI != nullptr) {
            TitleCharaSelectUI->OnCancel();
            return;
        }
    }
    switch (NowState) {
        case EnumTitleState::Title:
            if (const int step =
                    RepeatCode(input, "Horizontal", horizontalThresdhold, kTitleRepeat, dt, 1, -1)) {
                SelectButton(EnumTitleState::Title, nowSelectButtonIndex + step);
            }
            break;
        case EnumTitleState::CharaSelect:
            if (const int step = PressCode(input, "Horizontal", 1, -1)) {
                SelectButton(EnumTitleState::CharaSelect, nowSelectButtonIndex + step);
            }
            break;
        case EnumTitleState::Option:
            if (TitleOptionUI == nullptr) break;
            if (const int code = RepeatCode(input, "Vertical", verticalThresdhold, kOptionVerticalRepeat, dt,
                                            kKeypadUp, kKeypadDown)) {
                TitleOptionUI->InputAction(code);
            }
            // Both axes are read in one step, so a diagonal can send two codes, the vertical one
            // first.
            if (const int code = RepeatCode(input, "Horizontal", horizontalThresdhold,
                                            kOptionHorizontalRepeat, dt, kKeypadRight, kKeypadLeft)) {
                TitleOptionUI->InputAction(code);
            }
            break;
        case EnumTitleState::CharaSelectClothes:
            if (TitleCharaSelectUI == nullptr) break;
            if (const int code = PressCode(input, "Vertical", kKeypadUp, kKeypadDown)) {
                TitleCharaSelectUI->ClothesInput(code);
            }
            // Order matters when both axes fire: down then left selects the return button and then
            // the previous outfit, so the selection ends on the outfit.
            if (const int code = PressCode(input, "Horizontal", kKeypadRight, kKeypadLeft)) {
                TitleCharaSelectUI->ClothesInput(code);
            }
            break;
        default: break;
    }
}

}  // namespace Tovarin::Nestfall
