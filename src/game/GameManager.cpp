#include "game/GameManager.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "common/ManagerLookup.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "game/Egg.h"
#include "game/EggMachine.h"
#include "store/Database.h"
#include "ui/GameOverUI.h"
#include "ui/HudPanels.h"
#include "ui/MenuUI.h"
#include "ui/UIManager.h"

namespace Tovarin::Nestfall {

Engine::Ref<GameManager> GameManager::_instance;

namespace {

MenuUI* PauseMenu() {
    UIManager* ui = UIManager::Instance();
    return ui != nullptr ? ui->MenuUI : nullptr;
}

// Keypad codes for the pause menu's repeat: one code at the press, then one per
// period of real time while held; the accumulator keeps its remainder.
int RepeatCode(const Engine::Input& input, const char* axis, float& accumulator, float period,
               float realSeconds, int upCode, int downCode) {
    const float raw = input.GetAxisRaw(axis);
    if (input.GetButtonDown(axis)) {
        if (raw > 0.0f) {
            accumulator = 0.0f;
            return upCode;
        }
        if (raw < 0.0f) {
            accumulator = 0.0f;
            return downCode;
        }
        return 0;
    }
    if (!input.GetButton(axis)) return 0;
    if (raw > 0.0f) {
        accumulator += realSeconds;
        if (accumulator >= period) {
            accumulator -= period;
            return upCode;
        }
    } else if (raw < 0.0f) {
        accumulator -= realSeconds;
        if (accumulator <= -period) {
            accumulator += period;
            return downCode;
        }
    } else {
        accumulator = 0.0f;
    }
    return 0;
}

}  // namespace

GameManager* GameManager::Instance() { return FindManager(_instance, "GameManager"); }

void GameManager::Awake() {
    if (!ClaimInstance(this, _instance, false)) return;
    mainRoutine = StartRoutine(InitRoutine());
}

Engine::EventSystem* GameManager::MyEventSystem() {
    if (Engine::EventSystem* cached = myEventSystem.Get()) return cached;
    if (Engine::GameObject* obj = GetContext().Find("EventSystem")) {
        myEventSystem = obj->GetComponent<Engine::EventSystem>();
    }
    return myEventSystem.Get();
}

void GameManager::Update() {
    if (!isInit) return;
    switch (NowGameState) {
        case EnumGameState::Intro: IntroSkipStep(); break;
        case EnumGameState::Game:
            if (!Menu()) {
                Movement();
                NowEggMovement();
                Fire();
            }
            break;
        case EnumGameState::Menu: MenuInput(); break;
        case EnumGameState::GameOver:
            if (!GameOverCanInput) return;  // the pulses wait for a later step
            GameOverInput();
            break;
        case EnumGameState::Retry: break;
    }
    MobilePressFireTrigger = false;
    MobilePressMenuTrigger = false;
}

void GameManager::IntroSkipStep() {
    const bool held = GetContext().GetInput().GetMouseButton(0);
    const float dt = GetContext().GetTime().DeltaTime();
    UIManager* ui = UIManager::Instance();
    Nestfall::MainUI* mainUI = ui != nullptr ? ui->MainUI : nullptr;
    if (held) {
        introSkipValueNow += dt;
        if (introSkipValueNow > introSkipThreshold) introSkipValueNow = introSkipThreshold;
        const float fraction = introSkipValueNow / introSkipThreshold;
        if (mainUI != nullptr) mainUI->SetSkipGauge(fraction);
        if (fraction >= 1.0f) {
            if (tw.IsActive()) tw.Complete();
            StopRoutine(mainRoutine);
            EndIntro(true);
            introSkipValueNow = 0.0f;
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayOneShot(ToString(EnumUISound::SoundSkip));
            }
        }
    } else {
        introSkipValueNow = std::max(introSkipValueNow - dt, 0.0f);
        if (mainUI != nullptr) mainUI->SetSkipGauge(introSkipValueNow / introSkipThreshold);
    }
}

bool GameManager::Menu() {
    if (!GetContext().GetInput().GetButtonDown("Cancel") && !MobilePressMenuTrigger) return false;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOneShot(ToString(EnumUISound::SoundInGameMenuOn));
    }
    if (MenuUI* menu = PauseMenu()) menu->SetUI(true, nullptr);
    NowGameState = EnumGameState::Menu;
    return true;
}

void GameManager::SendMenuCode(int code) {
    if (MenuUI* menu = PauseMenu()) menu->InputAction(code);
}

void GameManager::MenuInput() {
    const Engine::Input& input = GetContext().GetInput();
    if (input.GetButtonDown("Cancel") || MobilePressMenuTrigger) {
        if (MenuUI* menu = PauseMenu()) menu->OnClickBtnReturnGame();
        return;
    }
    const float real = GetContext().GetTime().UnscaledDeltaTime();
    if (int code = RepeatCode(input, "Vertical", verticalThresdhold, 0.2f, real, 8, 2)) {
        SendMenuCode(code);
    }
    if (int code = RepeatCode(input, "Horizontal", horizontalThresdhold, 0.05f, real, 6, 4)) {
        SendMenuCode(code);
    }
}

void GameManager::GameOverInput() {
    const Engine::Input& input = GetContext().GetInput();
    if (!input.GetButtonDown("Vertical")) return;
    const float raw = input.GetAxisRaw("Vertical");
    const int code = raw > 0.0f ? 8 : (raw < 0.0f ? 2 : 0);
    if (code == 0) return;
    verticalThresdhold = 0.0f;
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr && ui->GameOverUI != nullptr) ui->GameOverUI->InputAction(code);
}

void GameManager::Movement() {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr || ui->MobileUI == nullptr || ui->MobileUI->JoyStick == nullptr) return;
    if (PlayerTentacle == nullptr) return;
    const float value = ui->MobileUI->JoyStick->Horizontal();
    if (value == 0.0f) return;
    Engine::Transform& t = PlayerTentacle->GetTransform();
    const float x = t.Position().x;
    float direction = 0.0f;
    if (value > 0.0f) {
        if (x >= XLimitR) return;
        direction = 1.0f;
    } else {
        if (x <= XLimitL) return;
        direction = -1.0f;
    }
    // Along the dropper's own x axis (its rotation, not its scale).
    const float step = direction * GetContext().GetTime().DeltaTime() * PlayerSpeed;
    const float angle = t.Rotation() * Engine::kDegToRad;
    t.SetPosition(t.Position() + Engine::Vector3{std::cos(angle) * step, std::sin(angle) * step, 0});
}

void GameManager::NowEggMovement() {
    if (NowEgg != nullptr && FirePoint != nullptr) NowEgg->SetEgg(FirePoint->Position());
}

void GameManager::Fire() {
    if (waitingEggCollision || NowEgg == nullptr) return;
    if (!GetContext().GetInput().GetButtonDown("Jump") && !MobilePressFireTrigger) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot("Birth");
    waitingEggCollision = true;
    Egg* egg = NowEgg;
    NowEgg = nullptr;
    egg->FireEgg(FirePoint != nullptr ? FirePoint->Position() : Engine::Vector3{}, true);
}

void GameManager::SetNowEgg() {
    if (EggMachine == nullptr) return;
    const EnumEgg kind = EggMachine->GetNextEggType();
    NowEgg = EggMachine->GetEgg(kind);
    if (NowEgg != nullptr && FirePoint != nullptr) NowEgg->SetEgg(FirePoint->Position());
    EggMachine->SetNextEggType();
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr && ui->NextUI != nullptr) ui->NextUI->SetNextEgg(EggMachine->GetNextEggType());
}

void GameManager::EggCollision() {
    waitingEggCollision = false;
    SetNowEgg();
}

void GameManager::CheatEgg(EnumEgg type) {
    if (EggMachine == nullptr) return;
    if (NowEgg != nullptr) NowEgg->Clean();
    NowEgg = EggMachine->GetEgg(type);
    if (NowEgg != nullptr && FirePoint != nullptr) NowEgg->SetEgg(FirePoint->Position());
    EggMachine->SetNextEggType();
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr && ui->NextUI != nullptr) ui->NextUI->SetNextEgg(EggMachine->GetNextEggType());
}

void GameManager::SetUserScore(int value) {
    if (value < 0) value = 0;
    userScore = value;
    UIManager* ui = UIManager::Instance();
    Nestfall::ScoreUI* score = ui != nullptr ? ui->ScoreUI : nullptr;
    if (score != nullptr) score->SetScore(value);
    Database* db = Database::Instance();
    if (db != nullptr && db->GetBestScore() < userScore) {
        db->SetBestScore(userScore);
        if (score != nullptr) score->SetBestScore(userScore);
    }
}

}  // namespace Tovarin::Nestfall
